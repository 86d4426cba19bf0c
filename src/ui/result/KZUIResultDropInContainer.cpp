/*
 * Shows and hides a row through one CanvasGroup and animates its entrance with tweens on the row's
 * node. CreateGroup has to come first, since it finds the group; without one the row still scales
 * but does not fade.
 */
#include "ui/result/KZUIResultDropInContainer.h"

#include <glm/glm.hpp>

#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"

void KZUIResultDropInContainer::CreateGroup(const char* what) {
    rt::Node* node = GetNode();
    canvasGroup = node->GetComponent<rt::CanvasGroup>();
    if (canvasGroup == nullptr)
        rt::Log::Error(node->Path() + ": the " + what + " needs a CanvasGroup on its node to show and hide");
    SetShown(0.0f, false);
}

void KZUIResultDropInContainer::SetShown(float alpha, bool interactable) {
    if (canvasGroup == nullptr) return;
    canvasGroup->alpha = alpha;
    canvasGroup->interactable = interactable;
}

void KZUIResultDropInContainer::DropIn() {
    rt::Node* node = GetNode();
    // Has to come before the new tweens, which it would otherwise cancel too.
    rt::Tween::CancelOwner(node);
    SetShown(0.0f, true);
    rt::Tween::Value(node, 0.0f, 1.0f, ShowDuration).OnUpdate([this](float alpha) {
        if (canvasGroup != nullptr) canvasGroup->alpha = alpha;
    });
    // The scale tween starts from here, so the height shrinks from double to normal.
    node->SetLocalScale(glm::vec3(1.1f, 2.0f, 1.0f));
    rt::Tween::Scale(node, glm::vec3(1.0f), ShowDuration).SetEase(rt::Ease::OutBack);
}

void KZUIResultDropInContainer::LiftOut() {
    rt::Tween::CancelOwner(GetNode());
    SetShown(0.0f, false);
}
