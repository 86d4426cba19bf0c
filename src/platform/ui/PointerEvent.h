#pragma once
// One finger's event as the UI hands it to handlers.
#include <cstdint>
#include <glm/glm.hpp>

namespace rt {

class Node;

struct PointerEvent {
    int64_t fingerId = -1;
    glm::vec2 position{0.0f};        // game-view pixels, origin top left, y down
    glm::vec2 pressPosition{0.0f};   // where the finger went down, view pixels
    glm::vec2 delta{0.0f};           // movement since the previous event of this finger, view pixels
    glm::vec2 canvasPosition{0.0f};  // `position` in canvas units (y up)
    Node* hit = nullptr;             // the topmost element under the finger now (may be null)
};

}  // namespace rt
