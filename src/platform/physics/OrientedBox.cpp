#include "platform/physics/OrientedBox.h"

#include <cmath>
#include <limits>

namespace rt {
namespace {
// Two edge directions this close to parallel give no usable separating axis of their own; the
// face axes already cover that case.
constexpr float kParallelCosine = 1.0f - 1e-6f;
// A ray direction component below this runs parallel to a pair of faces.
constexpr float kParallelRay = 1e-8f;
}  // namespace

OrientedBox OrientedBox::FromTransform(const glm::mat4& world, const glm::vec3& localCenter,
                                       const glm::vec3& size) {
    OrientedBox box;
    box.center = glm::vec3(world * glm::vec4(localCenter, 1.0f));
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 column(world[i]);
        const float length = glm::length(column);
        if (length > 0.0f) box.axes[i] = column / length;
        box.halfExtents[i] = 0.5f * std::abs(size[i]) * length;
    }
    return box;
}

bool OrientedBox::Overlaps(const OrientedBox& b) const {
    const OrientedBox& a = *this;
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::abs(r[i][j]);
        }
    const glm::vec3 d = b.center - a.center;
    const float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
    const glm::vec3& ea = a.halfExtents;
    const glm::vec3& eb = b.halfExtents;

    // The face normals of a.
    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[i]) >= ea[i] + rb) return false;
    }
    // The face normals of b.
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float tb = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(tb) >= ra + eb[j]) return false;
    }
    // The cross products of an edge of a with an edge of b (unnormalised: both sides of the
    // comparison carry the same length).
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            if (absR[i][j] > kParallelCosine) continue;
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const float tl = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(tl) >= ra + rb) return false;
        }
    }
    return true;
}

bool OrientedBox::Contains(const glm::vec3& point) const {
    const glm::vec3 d = point - center;
    for (int i = 0; i < 3; ++i)
        if (std::abs(glm::dot(d, axes[i])) > halfExtents[i]) return false;
    return true;
}

bool OrientedBox::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                          float& distance, glm::vec3& normal) const {
    const glm::vec3 d = origin - center;
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    glm::vec3 enterNormal(0.0f);
    for (int i = 0; i < 3; ++i) {
        const float o = glm::dot(d, axes[i]);
        const float v = glm::dot(direction, axes[i]);
        const float h = halfExtents[i];
        if (std::abs(v) < kParallelRay) {
            if (std::abs(o) > h) return false;
            continue;
        }
        float near = (-h - o) / v;
        float far = (h - o) / v;
        // Entering through the face that looks against the ray.
        glm::vec3 faceNormal = v > 0.0f ? -axes[i] : axes[i];
        if (near > far) std::swap(near, far);
        if (near > enter) {
            enter = near;
            enterNormal = faceNormal;
        }
        leave = std::min(leave, far);
        if (enter > leave) return false;
    }
    // A ray from inside, or from the surface, does not see the box it starts in.
    if (enter <= 0.0f || enter > maxDistance) return false;
    distance = enter;
    normal = enterNormal;
    return true;
}

}  // namespace rt
