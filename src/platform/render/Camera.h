#pragma once
// A perspective camera at its node's world position, looking along the node's forward axis.
//
// The world is left-handed with y up (x right, z away from a camera at the start kerb), as the
// game describes it: a node with no rotation looks along +z. GL looks along -z in a
// right-handed space, so the view matrix flips z after moving the world into the camera's
// frame. The picture is not mirrored by this: x stays right and y up on screen.
#include <glm/glm.hpp>
#include <string_view>

#include "platform/scene/Component.h"

namespace rt {

class Node;

class Camera : public Component {
public:
    std::string_view TypeName() const override { return "Camera"; }

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // The main camera is the one the screen shows (the first active one marked main).
    bool isMain = true;
    // Width / height; 0 takes the shape of what it draws into (the game view or a target).
    float aspect = 0.0f;
    bool enabled = true;
    // Moves the eye by this much along the camera's own axes (x right, y up, z forward) on top of
    // its node's pose, without touching the node: a shake, laid over whatever moves the node.
    glm::vec3 viewOffset{0.0f};

    // Aspect of the game view (Screen::Current()) unless `aspect` is set.
    float Aspect() const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspectRatio) const;

    // Where a world point lands in a picture of width x height pixels drawn by this camera:
    // x right, y down from the top-left corner (image rows), z = distance in front of the camera
    // (negative: behind it).
    glm::vec3 WorldToPixel(const glm::vec3& world, int width, int height) const;

    // The first active, enabled main camera under `root` (depth first), or null.
    static Camera* FindMain(Node& root);
};

}  // namespace rt
