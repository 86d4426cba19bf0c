#include "daily/KZUICharacterBuyConfirmPanel.h"

#include "daily/KZUICharacterBuyConfirmContentContainer.h"
#include "daily/KZUICharacterBuyConfirmYesBtn.h"
#include "daily/KZUICharacterItemBtn.h"
#include "daily/KZUICharacterPanel.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiImage.h"
#include "ui/KZUIContainer.h"
#include "ui/KZUIFocusEffectBg.h"
#include "ui/navi/KZUINaviContainer.h"

void KZUICharacterBuyConfirmPanel::Create() {
    KZUIScenePanel::Create();
    rt::Node* node = GetNode();
    if (rt::Node* bg = node->Find("Bg")) bgImg = bg->GetComponent<rt::UiImage>();
    if (bgImg != nullptr) {
        KZUIContainer* container = KZUIContainer::Instance();
        bgImg->color = container != nullptr ? container->GetPanelBgColor() : glm::vec4(1.0f, 1.0f, 1.0f, 0.85f);
    }
    if (rt::Node* content = node->Find("Content Container"))
        contentContainer = content->GetComponent<KZUICharacterBuyConfirmContentContainer>();
    if (bgImg == nullptr || contentContainer == nullptr) {
        rt::Log::Error(node->Path() +
                       ": the purchase confirmation needs the children \"Bg\" (Image) and \"Content Container\" "
                       "(KZUICharacterBuyConfirmContentContainer)");
        return;
    }
    contentContainer->Create();
}

void KZUICharacterBuyConfirmPanel::Show(KZUICharacterItemBtn* _selectedItemBtn) {
    KZUIScenePanel::Show();
    selectedItemBtn = _selectedItemBtn;
    if (KZUINaviContainer* navi = KZUINaviContainer::Instance()) navi->ShowBackBtn();
    if (contentContainer == nullptr) return;
    if (contentContainer->characterIconImg != nullptr && selectedItemBtn != nullptr)
        contentContainer->characterIconImg->sprite = selectedItemBtn->GetSprite();
    if (contentContainer->characterFocusEffectBg != nullptr) contentContainer->characterFocusEffectBg->Show();
    if (contentContainer->buyConfirmYesBtn != nullptr)
        if (const KZUICharacterPanel* panel = KZUICharacterPanel::Instance())
            contentContainer->buyConfirmYesBtn->SetPrice(panel->GetOpenedTabCharacterPrice());
}

void KZUICharacterBuyConfirmPanel::Hide(bool removeShownScenePanelStack) {
    KZUIScenePanel::Hide(removeShownScenePanelStack);
    if (contentContainer != nullptr && contentContainer->characterFocusEffectBg != nullptr)
        contentContainer->characterFocusEffectBg->Hide();
}
