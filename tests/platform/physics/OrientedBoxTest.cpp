#include "platform/physics/OrientedBox.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <ostream>
#include <string>

#include "platform/scene/Node.h"

namespace rt {
namespace {

struct BoxPlacement {
    glm::vec3 position;
    glm::vec3 size;
    glm::vec3 euler;  // degrees, the scene's convention
};

OrientedBox Place(const BoxPlacement& p) {
    glm::mat4 world(EulerToMatrix(p.euler));
    world[3] = glm::vec4(p.position, 1.0f);
    return OrientedBox::FromTransform(world, glm::vec3(0.0f), p.size);
}

struct OverlapCase {
    std::string name;
    BoxPlacement a;
    BoxPlacement b;
    bool overlaps;
    friend void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }
};

class OrientedBoxOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(OrientedBoxOverlap, FollowsTheGeometry) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(Place(c.a).Overlaps(Place(c.b)), c.overlaps);
    EXPECT_EQ(Place(c.b).Overlaps(Place(c.a)), c.overlaps) << "the test is symmetric";
}

const glm::vec3 kUnit{1.0f};
const glm::vec3 kCar{3.0f, 1.0f, 1.0f};
const glm::vec3 kNone{0.0f};

INSTANTIATE_TEST_SUITE_P(
    Boxes, OrientedBoxOverlap,
    ::testing::Values(
        OverlapCase{"ApartAlongX", {kNone, kUnit, kNone}, {{1.5f, 0, 0}, kUnit, kNone}, false},
        OverlapCase{"OverlapAlongX", {kNone, kUnit, kNone}, {{0.9f, 0, 0}, kUnit, kNone}, true},
        // A cube on the kerb beside a lane-wide car is not hit.
        OverlapCase{"SharedFaceIsNoContact", {kNone, kUnit, kNone}, {{0, 0, 1.0f}, kUnit, kNone}, false},
        // Diamonds (45 degree yaw) reach 0.707 from their centres.
        OverlapCase{"YawedDiamondsMeet", {kNone, kUnit, {0, 45, 0}}, {{1.2f, 0, 0}, kUnit, {0, 45, 0}}, true},
        OverlapCase{
            "YawedDiamondsApart", {kNone, kUnit, {0, 45, 0}}, {{1.5f, 0, 0}, kUnit, {0, 45, 0}}, false},
        // A car turned to run along z reaches 1.5 ahead and behind its centre.
        OverlapCase{"CarTurnedAlongZReaches", {kNone, kUnit, kNone}, {{0, 0, 1.9f}, kCar, {0, 90, 0}}, true},
        OverlapCase{"CarTurnedAlongZShort", {kNone, kUnit, kNone}, {{0, 0, 2.1f}, kCar, {0, 90, 0}}, false},
        OverlapCase{"CarAlongXBesideCube", {kNone, kUnit, kNone}, {{0, 0, 1.9f}, kCar, kNone}, false},
        // The world-aligned bounds of this yawed car cover the cube; the car itself does not.
        OverlapCase{"YawedCarBoundsOnly", {kNone, kUnit, kNone}, {{1.6f, 0, 1.6f}, kCar, {0, 45, 0}}, false},
        OverlapCase{"YawedCarCorner", {kNone, kUnit, kNone}, {{0.7f, 0, 0.7f}, kCar, {0, 45, 0}}, true},
        // Only an edge-against-edge axis tells these apart: the yawed cube's vertical edge and
        // the rolled cube's edge along z pass each other at x = 1.414.
        OverlapCase{"SkewEdgesApart", {kNone, kUnit, {0, 45, 0}}, {{1.45f, 0, 0}, kUnit, {0, 0, 45}}, false},
        OverlapCase{"SkewEdgesCross", {kNone, kUnit, {0, 45, 0}}, {{1.38f, 0, 0}, kUnit, {0, 0, 45}}, true},
        // The rolling cube tips over its edge onto the lane box below.
        OverlapCase{"RollingCubeEdgeDown", {{0, 1.2f, 0}, kUnit, {45, 0, 0}}, {kNone, kUnit, kNone}, true},
        OverlapCase{"RollingCubeAbove", {{0, 1.25f, 0}, kUnit, {45, 0, 0}}, {kNone, kUnit, kNone}, false},
        OverlapCase{
            "OneInsideTheOther", {kNone, {4, 4, 4}, {10, 20, 30}}, {{0.2f, 0, 0}, kUnit, {0, 33, 0}}, true}),
    [](const auto& info) { return info.param.name; });

TEST(OrientedBox, TakesScaleAndCentreFromTheNode) {
    Node parent("Car");
    parent.SetLocalPosition({5, 0, 0});
    parent.SetLocalScale({2, 1, 1});
    Node* child = parent.CreateChild("Body");
    child->SetLocalPosition({1, 0, 0});
    const OrientedBox box = OrientedBox::FromTransform(child->WorldMatrix(), {0.5f, 0, 0}, {3, 1, 1});
    EXPECT_NEAR(box.center.x, 5 + 2 * 1.5f, 1e-5f);
    EXPECT_NEAR(box.halfExtents.x, 3.0f, 1e-5f);
    EXPECT_NEAR(box.halfExtents.z, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace rt
