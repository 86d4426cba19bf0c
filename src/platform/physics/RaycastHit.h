#pragma once
// What a ray cast found: the first collider along the ray.
#include <glm/glm.hpp>

namespace rt {

class BoxCollider;

struct RaycastHit {
    BoxCollider* collider = nullptr;
    glm::vec3 point{0.0f};   // where the ray enters the box, world space
    glm::vec3 normal{0.0f};  // the outward normal of the face it enters through
    float distance = 0.0f;   // from the ray's origin, world units
};

}  // namespace rt
