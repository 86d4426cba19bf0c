/*
 * Runs the sudden offer as a scene panel. Create tints the background and prepares the card, and
 * Show and Hide pass the call on to the card once the base panel has done its part. A missing
 * background or card is logged in Create and then skipped.
 */
#include "ui/shop/KZUISuddenRewardAdPanel.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiImage.h"
#include "ui/KZUIContainer.h"
#include "ui/navi/KZUINaviContainer.h"
#include "ui/shop/KZUISuddenRewardAdContentContainer.h"

void KZUISuddenRewardAdPanel::Create() {
    KZUIScenePanel::Create();
    if (rt::Node* bg = GetNode()->Find("Bg")) bgImg = bg->GetComponent<rt::UiImage>();
    if (bgImg != nullptr) {
        if (KZUIContainer* container = KZUIContainer::Instance()) bgImg->color = container->GetPanelBgColor();
    } else {
        rt::Log::Error(GetNode()->Path() + ": the sudden offer has no child \"Bg\" with an Image");
    }
    if (rt::Node* content = GetNode()->Find("Content Container"))
        contentContainer = content->GetComponent<KZUISuddenRewardAdContentContainer>();
    if (contentContainer != nullptr) {
        contentContainer->Create();
    } else {
        rt::Log::Error(GetNode()->Path() +
                       ": the sudden offer has no child \"Content Container\" with its "
                       "KZUISuddenRewardAdContentContainer");
    }
}

void KZUISuddenRewardAdPanel::Show() {
    KZUIScenePanel::Show();
    // Kept after the base Show because the card's watch button starts to blink only if its node is
    // active in the hierarchy at that moment.
    if (contentContainer != nullptr) contentContainer->Show();
    if (KZUINaviContainer* navi = KZUINaviContainer::Instance()) navi->ShowBackBtn();
}

void KZUISuddenRewardAdPanel::Hide(bool removeShownScenePanelStack) {
    KZUIScenePanel::Hide(removeShownScenePanelStack);
    // Ends the button's blink and puts its scene colours back.
    if (contentContainer != nullptr) contentContainer->Hide();
}
