/*
 * Builds view and projection matrices from the node's pose and the camera's own fields, and
 * searches a node tree for the camera to show. WorldToPixel chains the same two matrices, so its
 * positions agree with a picture drawn with them. Nothing is cached: a changed field or a moved
 * node counts from the next call.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/loop/Screen.h"
#include "platform/scene/Node.h"

namespace rt {
namespace {
Camera* FindMainIn(Node& node) {
    // An inactive node hides its whole subtree, whatever the nodes below it say of themselves.
    if (!node.ActiveSelf()) return nullptr;
    for (const auto& component : node.Components())
        if (auto* camera = dynamic_cast<Camera*>(component.get());
            camera && camera->enabled && camera->isMain)
            return camera;
    for (int i = 0; i < node.ChildCount(); ++i)
        if (Camera* found = FindMainIn(*node.Child(i))) return found;
    return nullptr;
}
}  // namespace

float Camera::Aspect() const {
    if (aspect > 0.0f) return aspect;
    const Screen& screen = Screen::Current();
    return screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
    glm::mat4 world(1.0f);
    if (const Node* node = GetNode()) {
        const glm::mat3 rotation = node->WorldRotation();
        world = glm::mat4(rotation);
        world[3] = glm::vec4(node->Position() + rotation * viewOffset, 1.0f);
    }
    // Into the camera's frame (looking along +z), then flip z for GL's -z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(float aspectRatio) const {
    // Keeps near above zero and far beyond near, since the projection divides by their difference:
    // near 0.3 with far 0.1 gives far 0.3003.
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    return glm::perspective(glm::radians(fieldOfView), aspectRatio > 0.0f ? aspectRatio : 1.0f, nearPlane,
                            farPlane);
}

glm::vec3 Camera::WorldToPixel(const glm::vec3& world, int width, int height) const {
    const float aspectRatio = aspect > 0.0f ? aspect : static_cast<float>(width) / static_cast<float>(height);
    const glm::vec4 eye = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(aspectRatio) * eye;
    // w is zero for a point in the eye's own plane, which has no place in the picture.
    if (clip.w == 0.0f) return {0.0f, 0.0f, 0.0f};
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    // Row 0 is the top, so y is turned over: ndc (0.5, 0.5) in 800 x 600 lands at (600, 150).
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(width),
            (0.5f - ndc.y * 0.5f) * static_cast<float>(height), -eye.z};
}

Camera* Camera::FindMain(Node& root) {
    return FindMainIn(root);
}

}  // namespace rt
