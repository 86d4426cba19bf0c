// The camera's view offset: the eye moves along the camera's own axes, on top of its node's pose,
// and the node stays where it is.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/scene/Node.h"

namespace rt {
namespace {

TEST(CameraTest, ViewOffsetMovesTheEyeAlongTheCamerasOwnAxes) {
    Node root("Root");
    Node* node = root.CreateChild("Camera");
    node->SetLocalPosition({0.0f, 0.0f, -10.0f});
    node->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});  // looking along +x: its right is -z
    auto* camera = node->AddComponent<Camera>();
    const glm::vec3 ahead{10.0f, 0.0f, -10.0f};
    const glm::vec3 centre = camera->WorldToPixel(ahead, 100, 100);
    EXPECT_NEAR(centre.x, 50.0f, 1e-3f);

    camera->viewOffset = {1.0f, 0.0f, 0.0f};  // one unit to the camera's right
    EXPECT_LT(camera->WorldToPixel(ahead, 100, 100).x, 49.0f) << "what was ahead now lies to the left";
    EXPECT_NEAR(camera->WorldToPixel({10.0f, 0.0f, -11.0f}, 100, 100).x, 50.0f, 1e-3f)
        << "and a point one unit to the right is ahead";
    EXPECT_EQ(node->Position(), glm::vec3(0.0f, 0.0f, -10.0f)) << "the node keeps its pose";
}

}  // namespace
}  // namespace rt
