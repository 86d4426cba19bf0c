#pragma once
// One of the two big play buttons of the home screen (endless or stage mode). Each time the home
// screen shows, it pops in after its delay with a little overshoot and then keeps breathing
// gently, so the eye goes to it.
#include "platform/scene/Behaviour.h"

class KZUIHomeToPlayBtn : public rt::Behaviour {
public:
    static constexpr float ShowDuration = 1.0f;
    static constexpr float BreathDuration = 1.0f;
    static constexpr float BreathScale = 0.95f;

    // Set in the scene: true for the endless-mode button.
    bool isInfinityBtn = false;
    // The button's size as laid out for the view (the home screen sets it; 1 on a 16:9 phone and
    // wider): it pops in to this scale and breathes down from it.
    float layoutScale = 1.0f;

    // Restarts from scale 0 and pops in after `delay` seconds.
    void Show(float delay);
    // Stops the pop-in and the breathing where they are; the panel's fade-out hides the button.
    void Hide();
    void OnClick();

private:
    void StartBreathing();
};
