#pragma once
// What every button of the result screen shares: it fades in after its own delay, so the
// buttons of a row appear one after another, and stops fading when the screen leaves.
#include "platform/scene/Behaviour.h"

namespace rt {
class CanvasGroup;
}  // namespace rt

class KZUIResultFadeBtn : public rt::Behaviour {
public:
    static constexpr float FadeDuration = 0.3f;

    // The button's opacity (on its own node).
    rt::CanvasGroup* canvasGroup = nullptr;

    // Takes the opacity group and starts transparent. Overrides also take their children.
    virtual void Create();
    // Transparent now, fading in over 0.3 s once `delay` seconds have passed.
    virtual void Show(float delay);
    // Stops the fade where it is (the screen fading out hides the button).
    virtual void Hide();

    float Alpha() const;

protected:
    void SetAlpha(float alpha);
    // Transparent now, fading to `toAlpha` over 0.3 s once `delay` seconds have passed.
    void FadeIn(float delay, float toAlpha);
};
