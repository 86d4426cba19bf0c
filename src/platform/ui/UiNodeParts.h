#pragma once
// The UI components of one node, kept up to date by the components themselves (they add
// themselves when attached and leave when destroyed), so the per-frame walk and the rectangle
// math find them with one lookup instead of searching the node's components by type.
#include <vector>

namespace rt {

class Canvas;
class CanvasGroup;
class Graphic;
class GridLayoutGroup;
class Node;
class RectMask;
class RectTransform;

struct UiNodeParts {
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    GridLayoutGroup* grid = nullptr;
    RectMask* mask = nullptr;
    std::vector<Graphic*> graphics;  // in the order they were added
    // Opacity of the node's subtree that is no component's: what a pop-in fading in place of
    // its scale (reduced motion) has reached. Multiplies like a CanvasGroup's alpha.
    float fadeAlpha = 1.0f;

    // Null when the node has no UI component.
    static const UiNodeParts* Of(const Node* node);
    static RectTransform* RectOf(const Node* node) {
        const UiNodeParts* parts = Of(node);
        return parts ? parts->rect : nullptr;
    }
    static Canvas* CanvasOf(const Node* node) {
        const UiNodeParts* parts = Of(node);
        return parts ? parts->canvas : nullptr;
    }

    // Component side.
    static void Add(Node* node, RectTransform* part);
    static void Add(Node* node, Canvas* part);
    static void Add(Node* node, CanvasGroup* part);
    static void Add(Node* node, GridLayoutGroup* part);
    static void Add(Node* node, RectMask* part);
    static void Add(Node* node, Graphic* part);
    static void Remove(const Node* node, const void* part);
    // Sets the node's fadeAlpha; false (and nothing set) when the node has no UI component.
    static bool SetFadeAlpha(const Node* node, float alpha);
};

}  // namespace rt
