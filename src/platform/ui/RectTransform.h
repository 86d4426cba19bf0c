#pragma once
// The rectangle of a UI element, placed in its parent's rectangle by anchors.
//
// Units are canvas units with y up (the canvas is 1920 units high, see Canvas.h). The anchors
// are fractions of the parent's rectangle: anchorMin and anchorMax equal is a point anchor, and
// then sizeDelta is the size; apart, the element stretches with the parent and sizeDelta is what
// it adds to the stretched size. anchoredPosition moves the pivot away from the anchors' point
// (for a stretch, the point between them at the pivot's fractions). The pivot is a fraction of
// the element's own rectangle and is the origin of its own space: Rect() runs from -size*pivot
// to size*(1-pivot).
//
// Scale and rotation come from the node: its local scale (x and y) and its local Euler z angle,
// both about the pivot, so the usual node tweens of scale and rotation work on UI elements. The
// node's local position, and its x and y rotation, play no part in UI layout.
//
// A node under a canvas without a RectTransform of its own passes its parent's rectangle on to
// its children unchanged. An element that is not under any canvas is placed in a full-screen
// canvas rectangle, so it still has a size.
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/ui/UiRect.h"

namespace rt {

class Canvas;
class Node;

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Where the element sits in its parent (the five values above), to set at once or to keep
    // and put back.
    struct Placement {
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };
    Placement GetPlacement() const { return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta}; }
    void SetPlacement(const Placement& placement) {
        anchorMin = placement.anchorMin;
        anchorMax = placement.anchorMax;
        pivot = placement.pivot;
        anchoredPosition = placement.anchoredPosition;
        sizeDelta = placement.sizeDelta;
    }

    // The anchor math on its own: the rectangle a child takes, in its parent's space, within the
    // parent's rectangle (also in the parent's space).
    static UiRect ChildRect(const UiRect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                            glm::vec2 anchoredPosition, glm::vec2 sizeDelta);
    UiRect RectIn(const UiRect& parentRect) const {
        return ChildRect(parentRect, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta);
    }

    // This element's rectangle in its own space (the pivot at the origin).
    UiRect Rect() const;
    float Width() const { return Rect().Width(); }
    float Height() const { return Rect().Height(); }
    glm::vec2 Size() const { return Rect().Size(); }
    // The rectangle this element is anchored in, in the parent's space.
    UiRect ParentRect() const;

    // Parent space from own space, given the parent's rectangle: to the pivot, then rotation, then scale.
    glm::mat3 ParentFromLocal(const UiRect& parentRect) const;
    // Canvas space (canvas units, origin at the bottom left of the canvas) from own space.
    glm::mat3 CanvasFromLocal() const;

    // Corners bottom-left, top-left, top-right, bottom-right: in canvas units, and in game-view
    // pixels (origin top left, y down) for the current screen.
    void GetCanvasCorners(glm::vec2 out[4]) const;
    void GetViewCorners(glm::vec2 out[4]) const;
    glm::vec2 CanvasCenter() const;
    glm::vec2 ViewCenter() const;

    // Sets the size along one axis without touching the anchors (sizeDelta takes up the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the element to one edge of its parent, `inset` units in, with the given size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The root canvas this element is drawn on, or null.
    Canvas* GetCanvas() const;

    // One walk up the tree for all three: own rectangle, canvas from own space, and the parent's
    // rectangle (in the parent's space).
    void Resolve(UiRect& rect, glm::mat3& canvasFromLocal, UiRect& parentRect) const;

    RectTransform() = default;
    ~RectTransform() override;
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;

protected:
    void OnAttached() override;
};

}  // namespace rt
