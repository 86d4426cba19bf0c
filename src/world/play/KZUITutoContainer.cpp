#include "world/play/KZUITutoContainer.h"

#include "flow/KZGameManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "services/KZSoundFXManager.h"
#include "ui/navi/KZUINaviContainer.h"

void KZUITutoContainer::Create() {
    KZUIScenePanel::Create();
    FitToNarrowCanvas();
    if (closeBtnTrans == nullptr) {
        rt::Log::Error(
            GetNode()->Path() +
            ": KZUITutoContainer.closeBtnTrans is not set; the tutorial can only be closed with the "
            "back key");
        return;
    }
    closeBtnTrans->SetLocalScale(glm::vec3(0.0f));
}

void KZUITutoContainer::Show() {
    KZUIScenePanel::Show();
    if (canvasGroup != nullptr) canvasGroup->blocksRaycasts = true;
    if (KZGameManager* game = KZGameManager::Instance()) game->PausePlayState(false);
    // The card is part of the play screen and keeps its settings button: back from the settings
    // opened over it, a back button left on the bar would take the play screen off the stack.
    if (KZUINaviContainer* navi = KZUINaviContainer::Instance()) navi->ShowSettingsBtn();
    if (closeBtnTrans != nullptr) {
        rt::Tween::CancelOwner(closeBtnTrans);
        rt::Tween::Scale(closeBtnTrans, glm::vec3(1.0f), CloseBtnShowDuration)
            .SetEase(rt::Ease::OutElastic)
            .SetUnscaled();
    }
}

void KZUITutoContainer::Hide(bool removeShownScenePanelStack) {
    KZUIScenePanel::Hide(removeShownScenePanelStack);
    // Play runs on at once, so the fading card lets touches through to the halves under it.
    if (canvasGroup != nullptr) canvasGroup->blocksRaycasts = false;
    if (KZGameManager* game = KZGameManager::Instance()) game->ResumePlayState();
    if (closeBtnTrans != nullptr) rt::Tween::CancelOwner(closeBtnTrans);
}

void KZUITutoContainer::OnClickClose() {
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    Hide(true);
}
