#pragma once
// A picture for an image: a texture and the part of it to show.
#include <glm/glm.hpp>

#include "platform/render/Texture.h"

namespace rt {

struct Sprite {
    TexturePtr texture;
    // Texture coordinates of the shown part, rows from the top (v down), as in the draw list.
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};

    explicit operator bool() const { return texture != nullptr; }
};

}  // namespace rt
