/*
 * Raises and lowers one touch-catching image by switching its node on and off. All its timing
 * lives in tweens owned by that node, and every way of showing or hiding cancels them first, so
 * the latest call decides the state. The colour helper does nothing without an image.
 */
#include "ui/KZUIScreenBlockBtn.h"

#include <glm/glm.hpp>

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiImage.h"

void KZUIScreenBlockBtn::Create() {
    if (image == nullptr) image = GetNode()->GetComponent<rt::UiImage>();
    if (image == nullptr)
        rt::Log::Error(GetNode()->Path() +
                       ": the screen blocker needs an Image on its node to catch touches; it blocks nothing");
    Hide();
}

void KZUIScreenBlockBtn::SetColor(const glm::vec4& color) {
    if (image != nullptr) image->color = color;
}

void KZUIScreenBlockBtn::Show(const glm::vec4& color) {
    rt::Tween::CancelOwner(GetNode());
    GetNode()->SetActive(true);
    SetColor(color);
}

void KZUIScreenBlockBtn::Show(const glm::vec4& color, float durationSeconds) {
    // Must come before the timer is made: this call cancels every tween of the node, the new timer
    // included if the order were swapped.
    Show(color);
    // The timed hide is a tween of the blocker, so any later Show or Hide drops it.
    rt::Tween::Value(GetNode(), 0.0f, 1.0f, durationSeconds).OnComplete([this] { Hide(); });
}

void KZUIScreenBlockBtn::ShowSceneChangeWithAni(const glm::vec4& startColor, const glm::vec4& endColor,
                                                float durationSeconds, float delaySeconds,
                                                rt::InplaceFunction<void()> complete) {
    GetNode()->SetActive(true);
    rt::Tween::CancelOwner(GetNode());
    // Kept in members because the tween's callbacks read them later through `this`. A Show or Hide
    // before the end cancels the tween, and `complete` is then not run.
    sceneChangeStartColor = startColor;
    sceneChangeEndColor = endColor;
    sceneChangeComplete = std::move(complete);
    rt::Tween::Value(GetNode(), 0.0f, 1.0f, durationSeconds)
        .SetDelay(delaySeconds)
        .OnUpdate([this](float t) { SetColor(glm::mix(sceneChangeStartColor, sceneChangeEndColor, t)); })
        .OnComplete([this] {
            // Moved out first: the callback may start another scene change.
            rt::InplaceFunction<void()> done = std::move(sceneChangeComplete);
            done();
        });
}

void KZUIScreenBlockBtn::Hide() {
    rt::Tween::CancelOwner(GetNode());
    GetNode()->SetActive(false);
}

bool KZUIScreenBlockBtn::IsShowing() const {
    // Tells only whether the blocker's own node is switched on; a fully transparent blocker counts
    // as showing.
    return GetNode() != nullptr && GetNode()->ActiveSelf();
}
