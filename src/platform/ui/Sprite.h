#pragma once
// A picture for an image: a texture and the part of it to show.
#include <cmath>
#include <glm/glm.hpp>

#include "platform/render/Texture.h"

namespace rt {

struct Sprite {
    TexturePtr texture;
    // Texture coordinates of the shown part, rows from the top (v down), as in the draw list.
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};

    explicit operator bool() const { return texture != nullptr; }

    // Width over height of the shown part in the texture's pixels; 0 when that is unknown (no
    // texture, or one without a size).
    float Aspect() const {
        if (!texture || texture->image.width <= 0 || texture->image.height <= 0) return 0.0f;
        const float width = std::abs(uvMax.x - uvMin.x) * static_cast<float>(texture->image.width);
        const float height = std::abs(uvMax.y - uvMin.y) * static_cast<float>(texture->image.height);
        return height > 0.0f ? width / height : 0.0f;
    }
};

}  // namespace rt
