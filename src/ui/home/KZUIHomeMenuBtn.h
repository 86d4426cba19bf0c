#pragma once
// Base of the round menu buttons of the home screen (daily reward, daily challenge, characters,
// leaderboard, achievements): each pops in with an elastic bounce when the home screen shows.
// Buttons with a notification mark override Create, Show and Hide (running the base first).
#include "platform/scene/Behaviour.h"

class KZUIHomeMenuBtn : public rt::Behaviour {
public:
    static constexpr float ShowDuration = 1.0f;

    virtual void Create() {}
    // Restarts from scale 0 and pops in after `delay` seconds.
    virtual void Show(float delay);
    // Stops the pop-in where it is.
    virtual void Hide();
    // What the button opens; each kind of menu button has its own.
    virtual void OnClick() {}
};
