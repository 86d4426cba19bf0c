#pragma once
// How a mesh's surface looks. Shared: every renderer that holds the same material changes with
// it, so setting a new texture on the cube's material shows on the next frame everywhere.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/render/Texture.h"

namespace rt {

struct Material {
    std::string name;
    glm::vec4 color{1.0f};  // multiplies the texture and the vertex colours
    TexturePtr texture;     // null: plain colour
    // Lit: ambient light plus the directional light on the flat face. Unlit: the colour as is.
    bool lit = true;
    // Alpha-blended, drawn after the opaque objects from back to front, no depth writes.
    bool transparent = false;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace rt
