#include "flow/KZUISplashPanel.h"

#include <glm/glm.hpp>

#include "flow/KZGameManager.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"

void KZUISplashPanel::Start() {
    if (panelCanvasGroup) panelCanvasGroup->alpha = 1.0f;
    if (panelImg) panelImg->color = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    if (logoCanvasGroup) logoCanvasGroup->alpha = 0.0f;
    StartRoutine("EnuStart", EnuStart());
}

// g++ 12 warns, in a unity batch, that this coroutine's frame holds awaiters of local lambdas'
// types, which have no linkage: true, and harmless, since the frame never leaves this file.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsubobject-linkage"
#endif
rt::Routine KZUISplashPanel::EnuStart() {
    co_await rt::NextFrame();
    // Black brightens to white, then the logo fades in; each step starts when the last ends.
    bool done = false;
    rt::Tween::Value(this, 0.0f, 1.0f, FadePanelDuration)
        .SetEase(rt::Ease::OutCubic)
        .OnUpdate([this](float value) {
            if (panelImg) panelImg->color = glm::vec4(glm::vec3(value), 1.0f);
        })
        .OnComplete([&done] { done = true; });
    co_await rt::WaitUntil([&done] { return done; });
    done = false;
    rt::Tween::Value(this, 0.0f, 1.0f, FadeLogoDuration)
        .SetEase(rt::Ease::OutCubic)
        .OnUpdate([this](float value) {
            if (logoCanvasGroup) logoCanvasGroup->alpha = value;
        })
        .OnComplete([&done] { done = true; });
    co_await rt::WaitUntil([&done] { return done; });
    co_await LoadMain();
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

rt::Routine KZUISplashPanel::LoadMain() {
    rt::SceneManager* scenes = rt::SceneManager::Current();
    if (!scenes || !scenes->Load(MainSceneName)) {
        rt::Log::Error(
            "\n\n ********* KAZEMO Error ********** \n KZUISplashPanel.LoadMain: the scene \"Main\" did not "
            "load");
        co_return;
    }
    // The load is done when the next frame begins: the scene's objects have had their first frame.
    co_await rt::NextFrame();
    if (KZGameManager* game = KZGameManager::Instance()) {
        game->Create();
    } else {
        rt::Log::Error(
            "\n\n ********* KAZEMO Error ********** \n KZUISplashPanel.LoadMain: the scene \"Main\" has no "
            "KZGameManager");
    }
}

void KZUISplashPanel::HideLogo() {
    rt::Tween::Value(this, 1.0f, 0.0f, FadeLogoDuration)
        .SetEase(rt::Ease::InCubic)
        .OnUpdate([this](float value) {
            if (logoCanvasGroup) logoCanvasGroup->alpha = value;
        })
        .OnComplete([this] {
            // The manager is told while the panel is still opaque, before its own fade begins.
            if (KZGameManager* game = KZGameManager::Instance()) game->FinishStartSplashPanel();
            FadeOutPanel();
        });
}

void KZUISplashPanel::FadeOutPanel() {
    rt::Tween::Value(this, 1.0f, 0.0f, FadePanelDuration)
        .SetEase(rt::Ease::InCubic)
        .OnUpdate([this](float value) {
            if (panelCanvasGroup) panelCanvasGroup->alpha = value;
        })
        .OnComplete([] {
            // Unloading waits for the end of the fade, when the panel has reached alpha 0.
            if (rt::SceneManager* scenes = rt::SceneManager::Current()) scenes->Unload(SplashSceneName);
        });
}
