/*
 * Pulses a button from an endless routine that starts the scale tweens and does not wait for them.
 */
#include "ui/result/KZUIResultLureBtnPulse.h"

#include <glm/vec3.hpp>

#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"

rt::Routine KZUIResultLureBtnPulse::EnuFocusBtn(rt::Node* button) {
    co_await rt::Wait(FirstWaitSeconds);
    for (;;) {
        if (button != nullptr) {
            rt::Tween::Scale(button, glm::vec3(1.1f, 1.3f, 1.0f), StretchSeconds)
                .SetEase(rt::Ease::InOutQuad)
                .OnComplete([button] {
                    rt::Tween::Scale(button, glm::vec3(1.0f), SpringBackSeconds)
                        .SetEase(rt::Ease::OutElastic);
                });
        }
        // Counted from the start of the stretch: 0.3 s up and 0.6 s back leave 4.1 s of rest.
        co_await rt::Wait(IntervalSeconds);
    }
}
