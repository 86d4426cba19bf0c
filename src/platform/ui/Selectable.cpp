/*
 * Pointer events and SetEnabled both end in SetPressed, the one place here that writes the pressed
 * flag and the tint, so the two stay in step.
 */
#include "platform/ui/Selectable.h"

#include "platform/scene/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiNodeParts.h"

namespace rt {

void Selectable::SetEnabled(bool enabled) {
    enabled_ = enabled;
    // Drops a press in progress, so a disabled element does not keep the pressed tint.
    if (!enabled) SetPressed(false);
}

bool Selectable::IsInteractable() const {
    if (!interactable || !enabled_) return false;
    const Node* node = GetNode();
    if (node == nullptr || !node->ActiveInHierarchy()) return false;
    // Starts at the node itself, so a CanvasGroup on the same node counts as well.
    for (const Node* n = node; n != nullptr; n = n->Parent())
        if (const UiNodeParts* parts = UiNodeParts::Of(n);
            parts && parts->group && !parts->group->interactable)
            return false;
    return true;
}

void Selectable::SetPressed(bool pressed) {
    pressed_ = pressed;
    if (targetGraphic) targetGraphic->tint = pressed ? pressedColor : normalColor;
}

void Selectable::OnPointerDown(const PointerEvent&) {
    if (IsInteractable()) SetPressed(true);
}

void Selectable::OnPointerUp(const PointerEvent&) {
    // Not guarded by IsInteractable: a press that began before the element was switched off must
    // still end.
    SetPressed(false);
}

void Selectable::OnPointerExit(const PointerEvent&) {
    SetPressed(false);
}

}  // namespace rt
