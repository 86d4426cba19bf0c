#pragma once
// A directional light (the sun): it shines along its node's forward axis (+z after the node's
// rotation). The first active one in the scene lights the flat faces; the ambient light of
// RenderSettings comes on top.
#include <glm/glm.hpp>
#include <string_view>

#include "platform/scene/Component.h"

namespace rt {

class Light : public Component {
public:
    std::string_view TypeName() const override { return "Light"; }

    glm::vec4 color{1.0f};
    float intensity = 1.0f;
    bool enabled = true;

    // The direction the light travels, in world space (unit length).
    glm::vec3 Direction() const;
};

}  // namespace rt
