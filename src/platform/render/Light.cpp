/*
 * Turns the +z axis by the node's world rotation, or returns plain +z when the light has no node.
 */
#include "platform/render/Light.h"

#include "platform/scene/Node.h"

namespace rt {

glm::vec3 Light::Direction() const {
    const Node* node = GetNode();
    if (!node) return {0.0f, 0.0f, 1.0f};
    return glm::normalize(node->WorldRotation() * glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace rt
