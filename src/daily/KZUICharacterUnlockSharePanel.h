#pragma once
// Offered right after a purchase: the new character's icon over a highlight and three ways to
// tell friends (the two social networks and the share sheet). Left through back navigation.
#include "daily/KZUICharacterCardPanel.h"
#include "platform/core/Singleton.h"

class KZUICharacterUnlockShareContentContainer;

class KZUICharacterUnlockSharePanel : public KZUICharacterCardPanel,
                                      public rt::Singleton<KZUICharacterUnlockSharePanel> {
public:
    KZUICharacterUnlockShareContentContainer* contentContainer =
        nullptr;  // the card, with the two social buttons

    void Create() override;
    void Show(const rt::Sprite& characterSprite) { ShowCard(characterSprite); }
};
