/*
 * Fills the message box with a title and message each time it opens, and leaves the fade, the
 * panel stack and the touch blocker to the base panel.
 */
#include "ui/KZUIDialogPanel.h"

#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/KZSoundFXManager.h"
#include "ui/KZUIContainer.h"

void KZUIDialogPanel::Create() {
    KZUIScenePanel::Create();
    if (rt::Node* bg = GetNode()->Find("Bg"))
        if (auto* image = bg->GetComponent<rt::UiImage>())
            if (KZUIContainer* container = KZUIContainer::Instance())
                image->color = container->GetPanelBgColor();
}

void KZUIDialogPanel::Show(std::string_view title, std::string_view message) {
    // Called again while open, this restarts the fade and replaces both texts; the panel stays on
    // the stack once.
    KZUIScenePanel::Show();
    if (titleText != nullptr) titleText->SetText(title);
    if (messageText != nullptr) messageText->SetText(message);
}

void KZUIDialogPanel::Hide(bool removeShownScenePanelStack) {
    KZUIScenePanel::Hide(removeShownScenePanelStack);
}

void KZUIDialogPanel::OnClickClose() {
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    // True takes the box off the panel stack, so the screen under it is the last shown one again.
    Hide(true);
}
