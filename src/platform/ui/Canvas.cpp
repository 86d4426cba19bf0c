/*
 * Converts between view pixels and canvas units, and keeps the list of live canvases. A canvas
 * enters the list when constructed and leaves it when destroyed; UiNodeParts learns of it only
 * once it is attached to a node. IsRoot relies on that second record to find canvases further up
 * the tree.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/scene/Node.h"
#include "platform/ui/UiNodeParts.h"

namespace rt {
namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
uint64_t nextCanvasSerial = 1;
}  // namespace

Canvas::Canvas() : serial_(nextCanvasSerial++) {
    Registry().push_back(this);
}

void Canvas::OnAttached() {
    UiNodeParts::Add(GetNode(), this);
}

Canvas::~Canvas() {
    UiNodeParts::Remove(GetNode(), this);
    auto& all = Registry();
    // std::remove keeps the others in sequence, so the list stays in creation order.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<Canvas*>& Canvas::All() {
    return Registry();
}

bool Canvas::IsRoot() const {
    const Node* node = GetNode();
    if (node == nullptr) return false;
    // Starts at the parent, so the canvas does not count itself.
    for (const Node* n = node->Parent(); n != nullptr; n = n->Parent())
        if (UiNodeParts::CanvasOf(n) != nullptr) return false;
    return true;
}

float Canvas::ScaleFor(const Screen& screen) {
    return screen.height > 0 ? static_cast<float>(screen.height) / kReferenceHeight : 1.0f;
}

glm::vec2 Canvas::SizeFor(const Screen& screen) {
    return {static_cast<float>(screen.width) / ScaleFor(screen), kReferenceHeight};
}

glm::vec2 Canvas::ViewToCanvas(glm::vec2 viewPixels, const Screen& screen) {
    const float scale = ScaleFor(screen);
    // In a 540 x 960 view the scale is 0.5, so pixel (270, 240) becomes (540, 1440).
    return {viewPixels.x / scale, (static_cast<float>(screen.height) - viewPixels.y) / scale};
}

glm::vec2 Canvas::CanvasToView(glm::vec2 canvasUnits, const Screen& screen) {
    const float scale = ScaleFor(screen);
    return {canvasUnits.x * scale, static_cast<float>(screen.height) - canvasUnits.y * scale};
}

}  // namespace rt
