#pragma once
// Lighting that belongs to no object: the ambient light every lit surface gets.
#include <glm/glm.hpp>

namespace rt {

struct RenderSettings {
    glm::vec4 ambientLight{0.5f, 0.5f, 0.5f, 1.0f};

    static RenderSettings& Current() {
        static RenderSettings settings;
        return settings;
    }
};

}  // namespace rt
