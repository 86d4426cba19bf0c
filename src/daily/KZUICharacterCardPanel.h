#pragma once
// Base of the two screens that show one character on a card (the purchase confirmation and the
// share offer): the faint white background "Bg" over the screen below, and the card "Content
// Container" whose highlight runs while the screen shows. Left through back navigation.
#include "platform/ui/Sprite.h"
#include "ui/KZUIScenePanel.h"

namespace rt {
class Node;
class UiImage;
}  // namespace rt
class KZUICharacterCardContent;

class KZUICharacterCardPanel : public KZUIScenePanel {
public:
    rt::UiImage* bgImg = nullptr;                     // child "Bg"
    KZUICharacterCardContent* cardContent = nullptr;  // child "Content Container"

    // The panel's child "Bg" in the faint white of every panel (recorded by the UI root); null,
    // with the reason logged, when it has none.
    static rt::UiImage* TakePanelBg(rt::Node* panel);

    void Create() override;
    void Hide(bool removeShownScenePanelStack) override;

protected:
    // Shows the panel with the back button and the card with `characterSprite`.
    void ShowCard(const rt::Sprite& characterSprite);
};
