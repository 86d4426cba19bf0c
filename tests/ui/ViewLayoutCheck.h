#pragma once
// What a screen's layout must leave free on every view the game allows: the top for the
// navigation bar and a margin at the sides; an element's rectangle on the canvas; and whether a
// text fits its rectangle.
#include <algorithm>
#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "platform/render/DrawList2D.h"
#include "platform/scene/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawContext.h"

namespace ui_test {

// The navigation bar keeps about this much of the top for itself, and on views taller than 1:2
// it moves down by (1920 - 2 x canvas width) / 2 more.
inline constexpr float kNaviBarHeight = 220.0f;
// Nothing a finger must reach sits closer than this to the side of the view.
inline constexpr float kSideMargin = 20.0f;

inline float NaviBarBottom(glm::vec2 canvasSize) {
    return canvasSize.y - kNaviBarHeight - std::max(0.0f, (1920.0f - 2.0f * canvasSize.x) / 2.0f);
}

struct CanvasBox {
    glm::vec2 min{0.0f}, max{0.0f};
};

inline CanvasBox CanvasBoxOf(rt::Node& node) {
    glm::vec2 corners[4];
    node.GetComponent<rt::RectTransform>()->GetCanvasCorners(corners);
    CanvasBox box{corners[0], corners[0]};
    for (const glm::vec2& c : corners) {
        box.min = glm::min(box.min, c);
        box.max = glm::max(box.max, c);
    }
    return box;
}

inline bool Overlap(const CanvasBox& a, const CanvasBox& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Why the text does not fit its rectangle as it is laid out now, or empty when it does.
inline std::string TextOverflow(rt::Text& text) {
    const auto* rect = text.GetNode()->GetComponent<rt::RectTransform>();
    if (rect == nullptr) return {};
    const glm::vec2 box = rect->Size();
    text.UpdateLayout(box);
    const float lineHeight = static_cast<float>(text.GetFont()->LineSkip()) * text.lineSpacing;
    const float height = lineHeight * static_cast<float>(text.LineCount());
    // A quarter line of slack: the font's own leading.
    if (height > box.y + lineHeight * 0.25f)
        return std::to_string(text.LineCount()) + " lines of " + std::to_string(lineHeight) + " in " +
               std::to_string(box.y) + " high";
    if (!text.wrap && text.PreferredWidth() > box.x + 1.0f)
        return std::to_string(text.PreferredWidth()) + " wide in " + std::to_string(box.x);
    return {};
}

// The canvas box a text's glyphs (and their shadow) cover as it would be drawn now, not its
// rectangle: a number that outgrows its box shows here. Empty (min above max) when nothing is drawn.
inline CanvasBox InkBoxOf(rt::Text& text) {
    CanvasBox box{glm::vec2(1e9f), glm::vec2(-1e9f)};
    const auto* rect = text.GetNode()->GetComponent<rt::RectTransform>();
    if (rect == nullptr) return box;
    rt::UiDrawContext context;
    context.rect = rect->Rect();
    context.windowFromLocal = rect->CanvasFromLocal();
    rt::DrawList2D quads;
    text.Emit(context, quads);
    for (const rt::Quad2D& quad : quads.Quads())
        for (const glm::vec2& corner : quad.corners) {
            box.min = glm::min(box.min, corner);
            box.max = glm::max(box.max, corner);
        }
    return box;
}

// Whether the node is drawn across the whole of what holds it: a root of the canvas, or stretched
// across a parent that is (a screen's background or dim cover). Such a cover meets the sides.
inline bool IsCover(rt::Node& node) {
    const auto* rect = node.GetComponent<rt::RectTransform>();
    rt::Node* parent = node.Parent();
    if (rect == nullptr || parent == nullptr || parent->GetComponent<rt::RectTransform>() == nullptr)
        return true;
    return rect->anchorMin.x == 0.0f && rect->anchorMax.x == 1.0f && rect->sizeDelta.x >= 0.0f &&
           IsCover(*parent);
}

// The opacity the node is drawn with: its colour's times every group's above it.
inline float DrawnAlpha(rt::Node& node, const rt::Graphic& graphic) {
    float alpha = graphic.color.a;
    for (rt::Node* at = &node; at != nullptr; at = at->Parent())
        if (const auto* group = at->GetComponent<rt::CanvasGroup>()) alpha *= group->alpha;
    return alpha;
}

// Every element drawn now under `root` (an image's rectangle, a text's glyphs) that reaches
// closer than the side margin to a side of a canvas `width` wide, as "path: from .. to ..".
// Covers drawn across the whole view, the glows turning behind a coin or a badge (a "Focus
// Effect": soft rays that fade before the side of the view), what is drawn fully transparent or
// at no size, and what lies wholly outside the view (parked for an animation) are left out.
inline std::vector<std::string> ElementsPastTheSides(rt::Node& root, glm::vec2 canvasSize) {
    std::vector<rt::Graphic*> graphics;
    root.GetComponentsInChildren(graphics);
    std::vector<std::string> past;
    for (rt::Graphic* graphic : graphics) {
        rt::Node& node = *graphic->GetNode();
        if (node.GetComponent<rt::RectTransform>() == nullptr || IsCover(node)) continue;
        const std::string path = node.Path();
        if (path.find("Focus Effect") != std::string::npos) continue;
        if (DrawnAlpha(node, *graphic) <= 0.01f) continue;
        auto* text = dynamic_cast<rt::Text*>(graphic);
        const CanvasBox box = text != nullptr ? InkBoxOf(*text) : CanvasBoxOf(node);
        if (box.max.x - box.min.x < 1.0f || box.max.y - box.min.y < 1.0f) continue;
        if (box.max.x <= 0.0f || box.min.x >= canvasSize.x || box.max.y <= 0.0f || box.min.y >= canvasSize.y)
            continue;
        if (box.min.x < kSideMargin - 0.5f || box.max.x > canvasSize.x - kSideMargin + 0.5f)
            past.push_back(path + ": from " + std::to_string(box.min.x) + " to " + std::to_string(box.max.x) +
                           " of " + std::to_string(canvasSize.x));
    }
    return past;
}

}  // namespace ui_test
