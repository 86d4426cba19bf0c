/*
 * Animates a title in with alpha and scale tweens and then hands its colour over to the EnuColor
 * routine. Both write through ApplyColor, but at different times: the fade takes 0.3 seconds and
 * the routine first writes after 1 second. Create has to run before Show, as it makes sure that
 * there is at least one colour.
 */
#include "ui/result/KZUIResultStageStateText.h"

#include <glm/glm.hpp>

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

void KZUIResultStageStateText::Create() {
    rt::Node* node = GetNode();
    text = node->GetComponent<rt::Text>();
    if (text == nullptr) rt::Log::Error(node->Path() + ": a result stage title needs a Text on its node");
    if (arrTextColor.empty()) {
        rt::Log::Error(
            node->Path() +
            ": KZUIResultStageStateText.arrTextColor is empty in the scene; the title stays white");
        // Show reads the front entry and EnuColor divides by the size, so the list must not stay
        // empty.
        arrTextColor.push_back(glm::vec4(1.0f));
    }
    node->SetActive(false);
}

void KZUIResultStageStateText::ApplyColor(const glm::vec4& c) {
    color = c;
    if (text != nullptr) text->color = c;
}

void KZUIResultStageStateText::Show() {
    rt::Node* node = GetNode();
    node->SetActive(true);
    rt::Tween::CancelOwner(node);
    // A copy, captured by value in the fade's callback, which runs after Show has returned.
    const glm::vec4 first = arrTextColor.front();
    ApplyColor(glm::vec4(first.r, first.g, first.b, 0.0f));
    rt::Tween::Value(node, 0.0f, 1.0f, ShowDuration).OnUpdate([this, first](float alpha) {
        ApplyColor(glm::vec4(first.r, first.g, first.b, alpha));
    });
    node->SetLocalScale(glm::vec3(1.5f, 2.0f, 1.0f));
    rt::Tween::Scale(node, glm::vec3(1.0f), ShowDuration);
    // A second Show restarts the cycle instead of running two side by side.
    StopRoutine("EnuColor");
    StartRoutine("EnuColor", EnuColor());
}

rt::Routine KZUIResultStageStateText::EnuColor() {
    co_await rt::Wait(ColorFirstDelay);
    // Starts at entry 1, since the fade has already shown entry 0. With three colours the order is
    // 1, 2, 0, 1; with one, 1 % 1 gives 0 and the same colour repeats. The loop has no end of its
    // own: Hide stops it.
    for (size_t index = 1 % arrTextColor.size();; index = (index + 1) % arrTextColor.size()) {
        ApplyColor(arrTextColor[index]);
        co_await rt::Wait(ColorStepSeconds);
    }
}

void KZUIResultStageStateText::Hide() {
    rt::Tween::CancelOwner(GetNode());
    StopRoutine("EnuColor");
    GetNode()->SetActive(false);
}
