/*
 * Moves a content rectangle inside a viewport by writing its anchoredPosition. While a finger
 * drags, OnDrag places the content from the positions stored by OnBeginDrag, and LateUpdate
 * measures the velocity this produces. After release LateUpdate uses that velocity to glide, or
 * springs the content back when it is past an edge. Bounds and Offset serve all of these: they
 * express the content in the viewport's space and tell how far it is from a permitted place.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Node.h"
#include "platform/ui/Affine2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiNodeParts.h"

namespace rt {
namespace {

constexpr float kStopSpeed = 1.0f;  // units per second below which a glide ends
// Rate at which velocity_ follows the measured drag speed: a frame of 0.02 s blends in 20 percent
// of the new value.
constexpr float kVelocityFollow = 10.0f;

// How far content pulled `overStretch` past an edge is shown: less and less as it is pulled on.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // The result approaches viewSize but does not reach it. With a view of 1000, a pull of 100
    // shows about 52.
    const float magnitude = (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize;
    return overStretch < 0.0f ? -magnitude : magnitude;
}

// A critically damped spring towards `target` (the usual game smoothing step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the output has passed the target from either side; it then lands on the target
    // with no speed left.
    if ((target - current > 0.0f) == (output > target)) {  // overshot
        output = target;
        velocity = 0.0f;
    }
    return output;
}

}  // namespace

RectTransform* ScrollRect::Viewport() const {
    if (viewport) return viewport;
    return UiNodeParts::RectOf(GetNode());
}

void ScrollRect::Bounds(UiRect& view, UiRect& contentBounds) const {
    const RectTransform* port = Viewport();
    if (port == nullptr || content == nullptr) {
        view = contentBounds = UiRect{};
        return;
    }
    view = port->Rect();
    glm::mat3 portFromCanvas(1.0f);
    if (!InverseAffine2D(port->CanvasFromLocal(), portFromCanvas)) {
        contentBounds = view;  // a flattened view shows nothing: nothing to hold the content to
        return;
    }
    // Going through canvas space takes in the scale and rotation of both elements; the bounds are
    // the upright box around the four transformed corners.
    const glm::mat3 viewFromContent = portFromCanvas * content->CanvasFromLocal();
    const UiRect c = content->Rect();
    const glm::vec2 corners[4] = {c.min, {c.min.x, c.max.y}, c.max, {c.max.x, c.min.y}};
    contentBounds.min = contentBounds.max = TransformPoint2D(viewFromContent, corners[0]);
    for (const glm::vec2& corner : corners) {
        const glm::vec2 p = TransformPoint2D(viewFromContent, corner);
        contentBounds.min = glm::min(contentBounds.min, p);
        contentBounds.max = glm::max(contentBounds.max, p);
    }
    // Content smaller than the view is treated as view-sized around its pivot, so it stays put.
    const glm::vec2 excess = view.Size() - contentBounds.Size();
    // For a view 1000 high and content 400 high with pivot.y 1, the bottom drops by 600 and the
    // top stays, so top-aligned content counts as in place.
    for (int a = 0; a < 2; ++a)
        if (excess[a] > 0.0f) {
            contentBounds.min[a] -= excess[a] * content->pivot[a];
            contentBounds.max[a] += excess[a] * (1.0f - content->pivot[a]);
        }
}

// With a view from 0 to 1000, bounds from -500 to 1000 and a delta of -30, the far edge would stop
// at 970, so the offset is 30. Axes that do not scroll report 0.
glm::vec2 ScrollRect::Offset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted) return offset;
    UiRect view, bounds;
    Bounds(view, bounds);
    const glm::vec2 min = bounds.min + delta, max = bounds.max + delta;
    if (horizontal) {
        if (min.x > view.min.x) {
            offset.x = view.min.x - min.x;
        } else if (max.x < view.max.x) {
            offset.x = view.max.x - max.x;
        }
    }
    if (vertical) {
        if (max.y < view.max.y) {
            offset.y = view.max.y - max.y;
        } else if (min.y > view.min.y) {
            offset.y = view.min.y - min.y;
        }
    }
    return offset;
}

// Works in the viewport's space, so content keeps pace with the finger in a scaled view. If the
// viewport cannot be inverted, canvas units are used as they are.
glm::vec2 ScrollRect::LocalPointer(const PointerEvent& event) const {
    const RectTransform* port = Viewport();
    glm::mat3 portFromCanvas(1.0f);
    if (port == nullptr || !InverseAffine2D(port->CanvasFromLocal(), portFromCanvas))
        return event.canvasPosition;
    return TransformPoint2D(portFromCanvas, event.canvasPosition);
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
    if (!horizontal) position.x = content->anchoredPosition.x;
    if (!vertical) position.y = content->anchoredPosition.y;
    content->anchoredPosition = position;
}

// A new touch stops a running glide before it is known whether it will become a drag.
void ScrollRect::OnInitializePotentialDrag(const PointerEvent&) {
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
    // dragging_ stays false on refusal, and OnDrag then ignores the moves that follow.
    if (!ReceivesDrag()) return;
    // From where the finger went down, so the content keeps up with it from the start.
    PointerEvent atPress = event;
    atPress.canvasPosition = Canvas::ViewToCanvas(event.pressPosition, Screen::Current());
    pointerStart_ = LocalPointer(atPress);
    contentStart_ = content->anchoredPosition;
    previousPosition_ = content->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    if (!dragging_ || content == nullptr) return;
    // Computed from the start of the drag rather than summed from event deltas, so an edge
    // correction in one frame does not shift the grab point for the next.
    glm::vec2 position = contentStart_ + (LocalPointer(event) - pointerStart_);
    const glm::vec2 offset = Offset(position - content->anchoredPosition);
    if (movementType == MovementType::Clamped) {
        position += offset;
    } else if (movementType == MovementType::Elastic) {
        UiRect view, bounds;
        Bounds(view, bounds);
        // Pulled past an edge, the content follows the finger less and less.
        position += offset;
        // The offset has just put the content on the edge; part of the pull is now given back.
        // Pulled 100 past the edge of a 1000 view, it shows about 52 past it.
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0.0f) position[a] -= RubberDelta(offset[a], view.Size()[a]);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    if (content == nullptr) return;
    const float dt = GetTime().unscaledDeltaTime;
    // The drag speed below is divided by dt, so a frame without elapsed time must stop here.
    if (dt <= 0.0f) return;
    const glm::vec2 offset = Offset(glm::vec2(0.0f));
    if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
        glm::vec2 position = content->anchoredPosition;
        for (int a = 0; a < 2; ++a) {
            const bool allowed = a == 0 ? horizontal : vertical;
            if (!allowed) {
                velocity_[a] = 0.0f;
                continue;
            }
            // Past an edge the spring replaces the glide. It starts from the current velocity, so
            // a fast throw runs on a little before it turns back.
            if (movementType == MovementType::Elastic && offset[a] != 0.0f) {
                float speed = velocity_[a];
                position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
                velocity_[a] = std::abs(speed) < kStopSpeed ? 0.0f : speed;
            } else if (inertia) {
                // The power makes the slowdown independent of frame rate: two steps of half a
                // second keep the same share of speed as one full second.
                velocity_[a] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[a]) < kStopSpeed) velocity_[a] = 0.0f;
                position[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0.0f;
            }
        }
        // The glide may have crossed an edge in this step, so the new position is corrected before
        // it is written.
        if (movementType == MovementType::Clamped) position += Offset(position - content->anchoredPosition);
        SetContentPosition(position);
    }
    // Measured from where the content really went, edge resistance included, and smoothed so that
    // one uneven frame does not decide the throw.
    if (dragging_ && inertia) {
        const glm::vec2 newVelocity = (content->anchoredPosition - previousPosition_) / dt;
        velocity_ = glm::mix(velocity_, newVelocity, std::min(1.0f, dt * kVelocityFollow));
    }
    // Comes after the velocity step, which needs the previous frame's position.
    previousPosition_ = content->anchoredPosition;
}

float ScrollRect::HorizontalNormalizedPosition() const {
    UiRect view, bounds;
    Bounds(view, bounds);
    const float hidden = bounds.Width() - view.Width();
    // With nothing hidden there is no range to divide by, so only the two end values are returned.
    if (hidden <= 0.0f) return view.min.x > bounds.min.x ? 1.0f : 0.0f;
    return (view.min.x - bounds.min.x) / hidden;
}

float ScrollRect::VerticalNormalizedPosition() const {
    UiRect view, bounds;
    Bounds(view, bounds);
    const float hidden = bounds.Height() - view.Height();
    if (hidden <= 0.0f) return view.min.y > bounds.min.y ? 1.0f : 0.0f;
    return (view.min.y - bounds.min.y) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    if (content == nullptr) return;
    UiRect view, bounds;
    Bounds(view, bounds);
    const float hidden = bounds.Size()[axis] - view.Size()[axis];
    // The inverse of the getters: with view.min 0, 500 hidden and a value of 0.6, the content's
    // low edge belongs at -300.
    const float wantedMin = view.min[axis] - std::clamp(value, 0.0f, 1.0f) * hidden;
    content->anchoredPosition[axis] += wantedMin - bounds.min[axis];
    // Leftover speed would carry the content away from the requested place, and an old
    // previousPosition_ would make the jump count as drag speed.
    velocity_[axis] = 0.0f;
    previousPosition_ = content->anchoredPosition;
}

}  // namespace rt
