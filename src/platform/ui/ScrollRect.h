#pragma once
// A scroll view: the content (a child of the viewport) follows a dragging finger along the
// allowed axes, glides on after release (inertia) and is kept inside the viewport: Clamped stops
// it at the edges, Elastic lets it stretch past them while dragged and springs back after.
// Content smaller than the viewport stays where its pivot puts it. Runs on unscaled time, so
// lists scroll while the game is paused. Put a RectMask on the viewport to clip the content.
//
// Normalised positions: 0 = left / bottom end shown, 1 = right / top end shown.
#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/UiRect.h"

namespace rt {

class RectTransform;

class ScrollRect : public Behaviour, public DragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // null: the scroll view's own rectangle
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second of gliding

    glm::vec2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }
    bool IsDragging() const { return dragging_; }

    float HorizontalNormalizedPosition() const;
    float VerticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    void OnInitializePotentialDrag(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    bool ReceivesDrag() const override { return IsActiveAndEnabled() && content != nullptr; }

    void LateUpdate() override;

private:
    RectTransform* Viewport() const;
    // The viewport's rectangle and the content's bounds, both in the viewport's space.
    void Bounds(UiRect& view, UiRect& contentBounds) const;
    // How far the content must move (viewport units) so that, moved by `delta` first, it sits
    // inside the viewport.
    glm::vec2 Offset(glm::vec2 delta) const;
    glm::vec2 LocalPointer(const PointerEvent& event) const;
    void SetContentPosition(glm::vec2 position);
    void SetNormalizedPosition(float value, int axis);

    bool dragging_ = false;
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 velocity_{0.0f};
    glm::vec2 previousPosition_{0.0f};
};

}  // namespace rt
