#include "daily/KZUICharacterUnlockSharePanel.h"

#include "daily/KZUICharacterUnlockShareContentContainer.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiImage.h"
#include "ui/KZUIContainer.h"
#include "ui/navi/KZUINaviContainer.h"

void KZUICharacterUnlockSharePanel::Create() {
    KZUIScenePanel::Create();
    rt::Node* node = GetNode();
    if (rt::Node* bg = node->Find("Bg")) bgImg = bg->GetComponent<rt::UiImage>();
    if (bgImg != nullptr) {
        KZUIContainer* container = KZUIContainer::Instance();
        bgImg->color = container != nullptr ? container->GetPanelBgColor() : glm::vec4(1.0f, 1.0f, 1.0f, 0.85f);
    }
    if (rt::Node* content = node->Find("Content Container"))
        contentContainer = content->GetComponent<KZUICharacterUnlockShareContentContainer>();
    if (bgImg == nullptr || contentContainer == nullptr) {
        rt::Log::Error(node->Path() +
                       ": the share offer needs the children \"Bg\" (Image) and \"Content Container\" "
                       "(KZUICharacterUnlockShareContentContainer)");
        return;
    }
    contentContainer->Create();
}

void KZUICharacterUnlockSharePanel::Show(const rt::Sprite& characterSprite) {
    KZUIScenePanel::Show();
    if (KZUINaviContainer* navi = KZUINaviContainer::Instance()) navi->ShowBackBtn();
    if (contentContainer != nullptr) contentContainer->Show(characterSprite);
}

void KZUICharacterUnlockSharePanel::Hide(bool removeShownScenePanelStack) {
    KZUIScenePanel::Hide(removeShownScenePanelStack);
    if (contentContainer != nullptr) contentContainer->Hide();
}
