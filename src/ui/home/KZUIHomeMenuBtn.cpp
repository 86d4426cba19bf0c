#include "ui/home/KZUIHomeMenuBtn.h"

#include <glm/glm.hpp>

#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"

void KZUIHomeMenuBtn::Show(float delay) {
    rt::Node* node = GetNode();
    // A pop-in still running from an earlier Show would go on writing the scale over this one's
    // delay, so the button would not start again from nothing.
    rt::Tween::CancelOwner(node);
    node->SetLocalScale(glm::vec3(0.0f));
    rt::Tween::Scale(node, glm::vec3(1.0f), ShowDuration).SetDelay(delay).SetEase(rt::Ease::OutElastic);
}

void KZUIHomeMenuBtn::Hide() {
    rt::Tween::CancelOwner(GetNode());
}
