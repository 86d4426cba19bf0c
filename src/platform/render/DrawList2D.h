#pragma once
// Flat, screen-space quads for the UI, in drawing order (back to front). The UI layer fills it
// when a frame is drawn; the renderer draws it over the 3D scene. Coordinates are window pixels, origin at
// the top left, y down.
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Texture.h"

namespace rt {

struct Quad2D {
    // Corners in window pixels: top-left, top-right, bottom-right, bottom-left (so a rotated
    // rectangle is just four points).
    glm::vec2 corners[4];
    glm::vec2 uvMin{0.0f}, uvMax{1.0f};  // texture rectangle, v down
    glm::vec4 color{1.0f};               // multiplies the texture; premultiplied by nothing
    const Texture* texture = nullptr;    // null: plain colour
    // Scissor rectangle in window pixels (scroll views); an empty one means no clipping.
    glm::vec2 clipMin{0.0f}, clipMax{0.0f};
};

class DrawList2D {
public:
    void Clear() { quads_.clear(); }
    void Reserve(size_t n) { quads_.reserve(n); }
    void Add(const Quad2D& quad) { quads_.push_back(quad); }
    const std::vector<Quad2D>& Quads() const { return quads_; }

    // A list may be filled on demand: its owner's `fill` runs each time a reader is about to
    // draw it (BringUpToDate), so a game that nothing draws (headless) never fills it.
    using FillFunction = void (*)(void* owner);
    void SetFiller(FillFunction fill, void* owner) {
        fill_ = fill;
        owner_ = owner;
    }
    void BringUpToDate() const {
        if (fill_) fill_(owner_);
    }

private:
    std::vector<Quad2D> quads_;
    FillFunction fill_ = nullptr;
    void* owner_ = nullptr;
};

}  // namespace rt
