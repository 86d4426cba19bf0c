/*
 * Works out where a ground blob lies, how it is turned and how dark it is at a point. The position
 * comes from the followed node when there is one, but the turn comes from the blob's own node.
 * Strength combines these to fade a point by its place in the ellipse.
 */
#include "platform/render/BlobShadow.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Node.h"

namespace rt {

bool BlobShadow::Visible() const {
    const Node* node = GetNode();
    if (!enabled || !node || !node->ActiveInHierarchy()) return false;
    return follow == nullptr || follow->ActiveInHierarchy();
}

glm::vec3 BlobShadow::Centre() const {
    const Node* node = follow ? follow : GetNode();
    const glm::vec3 p = node ? node->Position() : glm::vec3(0.0f);
    return {p.x, groundHeight, p.z};
}

namespace {
// The node's forward axis flattened onto the ground; its yaw only.
glm::vec3 FlatForward(const Node* node) {
    if (!node) return {0.0f, 0.0f, 1.0f};
    glm::vec3 f = node->WorldRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    f.y = 0.0f;
    const float length = glm::length(f);
    if (length < 1e-4f) {
        // Looking straight up or down: take the flattened up axis instead.
        f = node->WorldRotation() * glm::vec3(0.0f, 1.0f, 0.0f);
        f.y = 0.0f;
        const float l2 = glm::length(f);
        return l2 < 1e-4f ? glm::vec3(0.0f, 0.0f, 1.0f) : f / l2;
    }
    return f / length;
}
}  // namespace

glm::vec3 BlobShadow::AxisZ() const {
    return FlatForward(GetNode()) * (size.y * 0.5f);
}

glm::vec3 BlobShadow::AxisX() const {
    // Right of forward in a left-handed, y-up world: up x forward.
    const glm::vec3 f = FlatForward(GetNode());
    return glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), f) * (size.x * 0.5f);
}

float BlobShadow::Strength(const glm::vec3& groundPoint) const {
    if (!Visible()) return 0.0f;
    const glm::vec3 ax = AxisX(), az = AxisZ();
    const glm::vec3 d = groundPoint - Centre();
    const float lx = glm::dot(ax, ax), lz = glm::dot(az, az);
    if (lx <= 0.0f || lz <= 0.0f) return 0.0f;
    // Dividing by the squared half-axis makes the rim 1: with size.x 4 the half-axis is 2, and a
    // point 1 to the side gives 1 * 2 / 4 = 0.5.
    const glm::vec2 q(glm::dot(d, ax) / lx, glm::dot(d, az) / lz);
    const float r = glm::length(q);
    const float soft = std::clamp(softness, 0.001f, 1.0f);
    // Smoothstep over the soft rim: softness 0.5 and r 0.75 give t 0.5 and fade 0.5.
    const float t = std::clamp((r - (1.0f - soft)) / soft, 0.0f, 1.0f);
    const float fade = 1.0f - t * t * (3.0f - 2.0f * t);
    return fade * opacity * color.a;
}

}  // namespace rt
