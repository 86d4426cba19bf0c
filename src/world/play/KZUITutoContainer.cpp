#include "world/play/KZUITutoContainer.h"

#include "flow/KZGameManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LocalizedText.h"
#include "services/KZSoundFXManager.h"
#include "ui/navi/KZUINaviContainer.h"
#include "ui/settings/AccessOptions.h"
#include "world/play/PlayPrompt.h"

#include <utility>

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
    ShowControls();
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

void KZUITutoContainer::ShowControls() {
    // Latched, the hints say tap instead of hold (and a second tap to walk).
    const bool latch = AccessOptions::Current().HoldLatch();
    const std::pair<const char*, const char*> hints[] = {
        {"Card/Left Hint/Text", latch ? "Tutorial/BrakeLatched" : "Tutorial/Brake"},
        {"Card/Right Hint/Text", latch ? "Tutorial/RunLatched" : "Tutorial/Run"},
        {"Card/Walk Hint/Text", latch ? "Tutorial/WalkLatched" : "Tutorial/Walk"}};
    for (const auto& [path, term] : hints)
        if (rt::Node* node = GetNode()->Find(path))
            if (auto* localized = node->GetComponent<rt::LocalizedText>())
                if (localized->term != term) localized->SetTerm(term);
    ShowPlayPrompt(GetNode()->Find("Prompt"));
}

void KZUITutoContainer::Hide(bool removeShownScenePanelStack) {
    KZUIScenePanel::Hide(removeShownScenePanelStack);
    // Play runs on at once, so the fading card lets touches through to the halves under it.
    if (canvasGroup != nullptr) canvasGroup->blocksRaycasts = false;
    if (KZGameManager* game = KZGameManager::Instance()) game->ResumePlayState();
    // Matters when the card is closed within the pop's 1 second.
    if (closeBtnTrans != nullptr) rt::Tween::CancelOwner(closeBtnTrans);
}

void KZUITutoContainer::OnClickClose() {
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    Hide(true);
}
