#pragma once
// Asks before a character is bought: its icon over a highlight, and the Yes button with the
// price. Back navigation leaves without buying.
#include "daily/KZUICharacterCardPanel.h"
#include "platform/core/Singleton.h"

class KZUICharacterBuyConfirmContentContainer;
class KZUICharacterItemBtn;

class KZUICharacterBuyConfirmPanel : public KZUICharacterCardPanel,
                                     public rt::Singleton<KZUICharacterBuyConfirmPanel> {
public:
    KZUICharacterBuyConfirmContentContainer* contentContainer = nullptr;  // the card, with the Yes button
    KZUICharacterItemBtn* selectedItemBtn = nullptr;

    void Create() override;
    void Show(KZUICharacterItemBtn* _selectedItemBtn);
};
