#pragma once
// The pulse that draws the eye to a lure's button (rate, download): a second after the offer
// shows, and every five seconds after that, the button stretches up and springs back.
#include "platform/routine/Routine.h"

namespace rt {
class Node;
}  // namespace rt

class KZUIResultLureBtnPulse {
public:
    static constexpr float FirstWaitSeconds = 1.0f;
    static constexpr float IntervalSeconds = 5.0f;
    static constexpr float StretchSeconds = 0.3f;
    static constexpr float SpringBackSeconds = 0.6f;

    // The routine EnuFocusBtn of the offer that owns `button`; runs until that offer stops it.
    static rt::Routine EnuFocusBtn(rt::Node* button);
};
