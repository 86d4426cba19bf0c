#pragma once
// The first thing a player sees: a black panel brightening to white, the studio's logo fading
// in, the main scene loading and the game being created under it, the logo fading out, and the
// panel fading away over the home screen. Runs once per launch, on its own from its first frame.
#include "platform/core/Singleton.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

namespace rt {
class CanvasGroup;
class UiImage;
}  // namespace rt

class KZUISplashPanel : public rt::Behaviour, public rt::Singleton<KZUISplashPanel> {
public:
    static constexpr float FadePanelDuration = 0.5f;
    static constexpr float FadeLogoDuration = 1.0f;
    static constexpr const char* MainSceneName = "Main";
    static constexpr const char* SplashSceneName = "Splash";

    // Set in the scene.
    rt::CanvasGroup* panelCanvasGroup = nullptr;
    rt::UiImage* panelImg = nullptr;
    rt::CanvasGroup* logoCanvasGroup = nullptr;

    void Start() override;
    // Called by the game manager's start-up sequence when the game has been created.
    void HideLogo();

private:
    rt::Routine EnuStart();
    rt::Routine LoadMain();
    void FadeOutPanel();
};
