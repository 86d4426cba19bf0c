#include "ui/home/KZUIHomeToPlayBtn.h"

#include <glm/glm.hpp>

#include "flow/KZGameManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "services/KZSoundFXManager.h"
#include "ui/KZUIContainer.h"
#include "ui/KZUIScenePanel.h"

void KZUIHomeToPlayBtn::Show(float delay) {
    rt::Node* node = GetNode();
    rt::Tween::CancelOwner(node);
    node->SetLocalScale(glm::vec3(0.0f));
    rt::Tween::Scale(node, glm::vec3(layoutScale, layoutScale, 1.0f), ShowDuration)
        .SetDelay(delay)
        .SetEase(rt::Ease::OutBack)
        .OnComplete([this] { StartBreathing(); });
}

void KZUIHomeToPlayBtn::StartBreathing() {
    const float breath = BreathScale * layoutScale;
    rt::Tween::Scale(GetNode(), glm::vec3(breath, breath, 1.0f), BreathDuration)
        .SetEase(rt::Ease::InOutQuad)
        .SetLoopPingPong(rt::kTweenEndless);
}

void KZUIHomeToPlayBtn::Hide() {
    rt::Tween::CancelOwner(GetNode());
}

void KZUIHomeToPlayBtn::OnClick() {
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    if (isInfinityBtn) {
        if (KZGameManager* game = KZGameManager::Instance()) {
            game->StartHomeEndState();
        } else {
            rt::Log::Error(
                "\n\n ********* KAZEMO Error ********** \n KZUIHomeToPlayBtn.OnClick: there is no "
                "KZGameManager to start the game");
        }
        return;
    }
    // The stage selection opens above the home screen, which fades out but stays on the panel
    // stack so that going back returns to it. Without a stage selection screen in the game the
    // button does nothing.
    KZUIContainer* container = KZUIContainer::Instance();
    if (container == nullptr || container->stagePanel == nullptr) {
        rt::Log::Info("KZUIHomeToPlayBtn.OnClick: there is no stage selection screen in this build");
        return;
    }
    container->HideLastShownScenePanel(false);
    container->stagePanel->Show();
}
