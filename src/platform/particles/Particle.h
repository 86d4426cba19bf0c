#pragma once
// One live particle. The renderer reads `position`, `size` and `color` and draws a camera-facing
// square; the rest is the simulation's.
#include <glm/glm.hpp>

namespace rt {

struct Particle {
    glm::vec3 position{0.0f};  // world space, as of the system's last update
    float size = 1.0f;         // world units across
    glm::vec4 color{1.0f};     // RGBA 0..1, the fade over the lifetime applied

    glm::vec3 simulationPosition{0.0f};  // in the system's simulation space (its node's, or the world's)
    glm::vec3 velocity{0.0f};            // simulation space, units per second
    float age = 0.0f;                    // seconds
    float lifetime = 1.0f;               // seconds
    float startSize = 1.0f;
    glm::vec4 startColor{1.0f};
};

}  // namespace rt
