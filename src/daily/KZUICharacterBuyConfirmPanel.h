#pragma once
// Asks before a character is bought: its icon over a highlight, and the Yes button with the
// price. Back navigation leaves without buying.
#include "platform/core/Singleton.h"
#include "ui/KZUIScenePanel.h"

namespace rt {
class UiImage;
}  // namespace rt
class KZUICharacterBuyConfirmContentContainer;
class KZUICharacterItemBtn;

class KZUICharacterBuyConfirmPanel : public KZUIScenePanel, public rt::Singleton<KZUICharacterBuyConfirmPanel> {
public:
    rt::UiImage* bgImg = nullptr;                                        // child "Bg"
    KZUICharacterBuyConfirmContentContainer* contentContainer = nullptr;  // child "Content Container"
    KZUICharacterItemBtn* selectedItemBtn = nullptr;

    void Create() override;
    void Show(KZUICharacterItemBtn* _selectedItemBtn);
    void Hide(bool removeShownScenePanelStack) override;

private:
    using KZUIScenePanel::Show;
};
