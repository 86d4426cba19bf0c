#pragma once
// Offered right after a purchase: the new character's icon over a highlight and three ways to
// tell friends (the two social networks and the share sheet). Left through back navigation.
#include "platform/core/Singleton.h"
#include "platform/ui/Sprite.h"
#include "ui/KZUIScenePanel.h"

namespace rt {
class UiImage;
}  // namespace rt
class KZUICharacterUnlockShareContentContainer;

class KZUICharacterUnlockSharePanel : public KZUIScenePanel, public rt::Singleton<KZUICharacterUnlockSharePanel> {
public:
    rt::UiImage* bgImg = nullptr;                                         // child "Bg"
    KZUICharacterUnlockShareContentContainer* contentContainer = nullptr;  // child "Content Container"

    void Create() override;
    void Show(const rt::Sprite& characterSprite);
    void Hide(bool removeShownScenePanelStack) override;

private:
    using KZUIScenePanel::Show;
};
