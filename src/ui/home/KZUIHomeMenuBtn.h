#pragma once
// Base of the round menu buttons of the home screen (daily reward, daily challenge, characters,
// leaderboard, achievements): each pops in with an elastic bounce when the home screen shows.
// Buttons with a notification mark override Create, Show and Hide (running the base first).
#include "platform/scene/Behaviour.h"

namespace rt {
class Node;
}  // namespace rt
class KZUIFocusEffectBg;

class KZUIHomeMenuBtn : public rt::Behaviour {
public:
    static constexpr float ShowDuration = 1.0f;
    static constexpr float NotiIconMinScale = 0.7f;
    static constexpr float NotiIconPulseDuration = 1.0f;

    virtual void Create() {}
    // Restarts from scale 0 and pops in after `delay` seconds.
    virtual void Show(float delay);
    // Stops the pop-in where it is.
    virtual void Hide();
    // What the button opens; each kind of menu button has its own.
    virtual void OnClick() {}

protected:
    // The notification mark: the icon pulses from 0.7 to full size and back without end, over
    // its highlight. Either part may be missing (null).
    static void ShowNotiMark(rt::Node* notiIconObj, KZUIFocusEffectBg* notiFocusEffectBg);
    static void HideNotiMark(rt::Node* notiIconObj, KZUIFocusEffectBg* notiFocusEffectBg);
};
