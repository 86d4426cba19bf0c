#pragma once
// A soft dark blob on the ground under an object, the cheap stand-in for a real shadow.
//
// It is drawn as an ellipse lying on the plane y = groundHeight, centred under the followed
// object (or under its own node when it follows nothing) and turned by its own node's yaw, so a
// car's "Shadow" child swings with the car. The blob multiplies what is under it: the centre
// takes the tint at full `opacity`, the edge fades to nothing. A black tint darkens the road,
// a white tint shows nothing, a coloured tint stains it.
#include <glm/glm.hpp>
#include <string_view>

#include "platform/scene/Component.h"

namespace rt {

class Node;

class BlobShadow : public Component {
public:
    std::string_view TypeName() const override { return "BlobShadow"; }

    glm::vec2 size{1.0f, 1.0f};  // width (along the node's x) and length (along its z), world units
    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
    float opacity = 0.6f;
    float softness = 0.5f;  // the outer part of the radius that fades out, 0 (hard) to 1
    float groundHeight = 0.0f;
    Node* follow = nullptr;  // the object it lies under; null: its own node
    bool enabled = true;

    // Whether it shows this frame (a followed object that is inactive casts nothing).
    bool Visible() const;
    // Centre on the ground and the ground rectangle's axes (half-size included), world space.
    glm::vec3 Centre() const;
    glm::vec3 AxisX() const;
    glm::vec3 AxisZ() const;
    // How strongly it darkens a point on the ground (0 none .. opacity), for tests and effects.
    float Strength(const glm::vec3& groundPoint) const;
};

}  // namespace rt
