#pragma once
// A box in the world: a centre, three unit axes and the half extents along them. Colliders turn
// into these for the contact tests and ray casts.
//
// Touching is not overlapping: two boxes that only share a face, an edge or a corner do not
// overlap, so a cube standing on the kerb beside a lane-wide car is not hit.
#include <glm/glm.hpp>

namespace rt {

struct OrientedBox {
    glm::vec3 center{0.0f};
    glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    glm::vec3 halfExtents{0.5f};

    // The box `size` around `localCenter` in the space of `world` (a node's world matrix). The
    // matrix's scale stretches the box; a shear (a non-uniformly scaled parent of a rotated
    // child) is dropped: the axes are the matrix columns, normalised, taken as they are.
    static OrientedBox FromTransform(const glm::mat4& world, const glm::vec3& localCenter,
                                     const glm::vec3& size);

    // Separating-axis test over the 15 candidate axes.
    bool Overlaps(const OrientedBox& other) const;
    // Inside or on the surface.
    bool Contains(const glm::vec3& point) const;
    // Where a ray that starts outside the box first enters it, within `maxDistance` along the
    // unit `direction`. A ray that starts inside (or on the surface) does not hit the box.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, float& distance,
                 glm::vec3& normal) const;
};

}  // namespace rt
