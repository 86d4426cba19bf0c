/*
 * Turns anchors, pivot and size into rectangles and into transforms to canvas space. ResolveNode
 * does the work: it climbs to the nearest ancestor with a rectangle or a root canvas, resolves
 * that first, then places the node inside it. Rect, ParentRect, CanvasFromLocal and the corner and
 * centre queries each run that walk through Resolve and keep the part they need. Nothing is
 * cached, so results follow field and node changes at once, but every call costs a climb; use
 * Resolve when several results are needed.
 */
#include "platform/ui/RectTransform.h"

#include "platform/loop/Screen.h"
#include "platform/scene/Node.h"
#include "platform/ui/Affine2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiNodeParts.h"

namespace rt {

// Along one axis, with a parent from 0 to 1000, anchors 0.25 and 0.75, pivot 0.5, position 0 and
// sizeDelta -100: the anchors land at 250 and 750, the size is 500 - 100 = 400, the pivot sits at
// 500 and the result runs from 300 to 700.
UiRect RectTransform::ChildRect(const UiRect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                                glm::vec2 pivot, glm::vec2 anchoredPosition, glm::vec2 sizeDelta) {
    const glm::vec2 parentSize = parent.Size();
    const glm::vec2 anchorLow = parent.min + parentSize * anchorMin;
    const glm::vec2 anchorHigh = parent.min + parentSize * anchorMax;
    const glm::vec2 size = anchorHigh - anchorLow + sizeDelta;
    const glm::vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
    const glm::vec2 min = pivotPoint - size * pivot;
    return {min, min + size};
}

namespace {

bool IsRootCanvasNode(const Node* node) {
    const Canvas* canvas = UiNodeParts::CanvasOf(node);
    return canvas != nullptr && canvas->IsRoot();
}

UiRect FullCanvas() {
    return {glm::vec2(0.0f), Canvas::SizeFor(Screen::Current())};
}

// Own rectangle and canvas-from-local of a node that is a UI element (has a RectTransform) or a
// root canvas; `parentRect` gets the rectangle it is anchored in.
void ResolveNode(const Node* node, UiRect& rect, glm::mat3& canvasFromLocal, UiRect& parentRect) {
    const RectTransform* own = UiNodeParts::RectOf(node);
    const glm::vec2 pivot = own ? own->pivot : glm::vec2(0.5f);
    if (IsRootCanvasNode(node) || own == nullptr) {
        // A root canvas fills the screen's canvas whatever its own fields say.
        parentRect = FullCanvas();
        // The rectangle is laid around the pivot and the transform shifts it back by the same
        // amount, so the canvas's bottom left corner is at the origin for any pivot.
        const glm::vec2 size = parentRect.Size();
        rect = {-size * pivot, size * (glm::vec2(1.0f) - pivot)};
        canvasFromLocal = Affine2D(size * pivot, 0.0f, glm::vec2(1.0f));
        return;
    }
    // Ancestors without a rectangle are stepped over entirely, so their scale and rotation do not
    // reach the elements below them.
    const Node* parent = node->Parent();
    while (parent != nullptr && UiNodeParts::RectOf(parent) == nullptr && !IsRootCanvasNode(parent))
        parent = parent->Parent();
    glm::mat3 canvasFromParent(1.0f);
    if (parent == nullptr) {
        parentRect = FullCanvas();
    } else {
        // The parent's own-space rectangle becomes the one this node is anchored in; the parent's
        // anchoring rectangle is of no use here.
        UiRect unused;
        ResolveNode(parent, parentRect, canvasFromParent, unused);
    }
    const UiRect inParent = own->RectIn(parentRect);
    const glm::vec2 size = inParent.Size();
    rect = {-size * pivot, size * (glm::vec2(1.0f) - pivot)};
    // The pivot point in the parent's space becomes this node's origin, which is why scale and
    // rotation act about the pivot.
    const glm::vec2 pivotPoint = inParent.min + size * pivot;
    canvasFromLocal =
        canvasFromParent * Affine2D(pivotPoint, node->LocalEulerAngles().z, glm::vec2(node->LocalScale()));
}

}  // namespace

RectTransform::~RectTransform() {
    UiNodeParts::Remove(GetNode(), this);
}

void RectTransform::OnAttached() {
    UiNodeParts::Add(GetNode(), this);
}

void RectTransform::Resolve(UiRect& rect, glm::mat3& canvasFromLocal, UiRect& parentRect) const {
    ResolveNode(GetNode(), rect, canvasFromLocal, parentRect);
}

UiRect RectTransform::Rect() const {
    UiRect rect, parentRect;
    glm::mat3 m;
    Resolve(rect, m, parentRect);
    return rect;
}

UiRect RectTransform::ParentRect() const {
    UiRect rect, parentRect;
    glm::mat3 m;
    Resolve(rect, m, parentRect);
    return parentRect;
}

// Does not climb the tree: the caller supplies the parent's rectangle, which suits a walk from the
// top down that already has it.
glm::mat3 RectTransform::ParentFromLocal(const UiRect& parentRect) const {
    const UiRect inParent = RectIn(parentRect);
    const glm::vec2 pivotPoint = inParent.min + inParent.Size() * pivot;
    return Affine2D(pivotPoint, GetNode()->LocalEulerAngles().z, glm::vec2(GetNode()->LocalScale()));
}

glm::mat3 RectTransform::CanvasFromLocal() const {
    UiRect rect, parentRect;
    glm::mat3 m;
    Resolve(rect, m, parentRect);
    return m;
}

void RectTransform::GetCanvasCorners(glm::vec2 out[4]) const {
    UiRect r, parentRect;
    glm::mat3 m;
    Resolve(r, m, parentRect);
    out[0] = TransformPoint2D(m, {r.min.x, r.min.y});
    out[1] = TransformPoint2D(m, {r.min.x, r.max.y});
    out[2] = TransformPoint2D(m, {r.max.x, r.max.y});
    out[3] = TransformPoint2D(m, {r.max.x, r.min.y});
}

void RectTransform::GetViewCorners(glm::vec2 out[4]) const {
    GetCanvasCorners(out);
    const Screen& screen = Screen::Current();
    for (int i = 0; i < 4; ++i)
        out[i] = Canvas::CanvasToView(out[i], screen);
}

// This is the middle of the rectangle, not the pivot: with pivot (0, 0) and size 100 by 100 it is
// the local point (50, 50).
glm::vec2 RectTransform::CanvasCenter() const {
    UiRect r, parentRect;
    glm::mat3 m;
    Resolve(r, m, parentRect);
    return TransformPoint2D(m, r.Center());
}

glm::vec2 RectTransform::ViewCenter() const {
    return Canvas::CanvasToView(CanvasCenter(), Screen::Current());
}

// With a parent 1000 wide, anchors 0.2 and 0.7 and a wanted size of 600, the stretch already gives
// 500, so sizeDelta becomes 100. The pivot point stays where it is and the element grows or
// shrinks around it.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const float parentSize = ParentRect().Size()[i];
    sizeDelta[i] = size - parentSize * (anchorMax[i] - anchorMin[i]);
}

// Only the axis of the given edge changes. For Right with inset 20, size 100 and pivot 0.25, the
// position is -20 - 75 = -95; the right side lies 75 beyond the pivot, so it ends 20 inside the
// parent's edge.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int i = (edge == Edge::Left || edge == Edge::Right) ? 0 : 1;
    const bool fromEnd = edge == Edge::Right || edge == Edge::Top;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    anchorMin[i] = anchor;
    anchorMax[i] = anchor;
    sizeDelta[i] = size;
    anchoredPosition[i] = fromEnd ? -inset - size * (1.0f - pivot[i]) : inset + size * pivot[i];
}

Canvas* RectTransform::GetCanvas() const {
    Canvas* found = nullptr;
    for (const Node* n = GetNode(); n != nullptr; n = n->Parent())
        if (Canvas* c = UiNodeParts::CanvasOf(n)) found = c;  // the outermost one is the root
    return found;
}

}  // namespace rt
