/*
 * Checks ray queries against a small fixed set of boxes: which box is found first, at what
 * distance, and what is left out. The fixture places the boxes under the engine's root, and Cast
 * condenses a query into one string that the parameterised cases compare with their expected text.
 * Two further tests read the hit's fields directly and switch boxes off one after another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/EngineFixture.h"

namespace rt {
namespace {

// Bit n of a mask stands for layer n, so a mask of 0 matches nothing.
constexpr uint32_t kCarMask = 1u << 11;  // the game's car probe
constexpr uint32_t kCubeMask = 1u << 10;

// Along the x axis: a cube (layer 10) at x = 2, cars (layer 11) at x = 5 and x = 9, a car
// turned to run along z at z = 5, and a coin trigger (layer 11) at x = -4.
class RaycastTest : public test::EngineFixture {
protected:
    // Along x the cube spans 1.5 to 2.5, the near car 4.5 to 5.5 and the far car 7.5 to 10.5, its
    // half turn leaving that span unchanged. The expected distances below follow from these faces.
    RaycastTest() {
        cube = Add("Cube", {2, 0, 0}, {0, 0, 0}, {1, 1, 1}, 10);
        carNear = Add("Car Near", {5, 0, 0}, {0, 0, 0}, {1, 1, 1}, 11);
        carFar = Add("Car Far", {9, 0, 0}, {0, 180, 0}, {3, 1, 1}, 11);
        carAcross = Add("Car Across", {0, 0, 5}, {0, 90, 0}, {3, 1, 1}, 11);
        coin = Add("Coin", {-4, 0, 0}, {0, 0, 0}, {1, 1, 1}, 11);
        coin->isTrigger = true;
    }
    BoxCollider* Add(const char* name, glm::vec3 position, glm::vec3 euler, glm::vec3 size, int layer) {
        Node* node = engine.Root().CreateChild(name);
        node->SetLocalPosition(position);
        node->SetLocalEulerAngles(euler);
        auto* collider = node->AddComponent<BoxCollider>();
        collider->size = size;
        collider->layer = layer;
        return collider;
    }
    // Joins name and distance so that one comparison covers both: the near car 4.5 away gives "Car
    // Near @4.500". Three decimals keep small float errors out of the text.
    std::string Cast(glm::vec3 origin, glm::vec3 direction, float length, uint32_t mask) {
        RaycastHit hit;
        if (!world.Raycast(origin, direction, length, mask, &hit)) return "none";
        char distance[32];
        std::snprintf(distance, sizeof distance, "%.3f", hit.distance);
        return hit.collider->GetNode()->Name() + " @" + distance;
    }
    PhysicsWorld world;
    BoxCollider* cube;
    BoxCollider* carNear;
    BoxCollider* carFar;
    BoxCollider* carAcross;
    BoxCollider* coin;
};

struct RayCase {
    std::string name;
    glm::vec3 origin;
    glm::vec3 direction;
    float length;
    uint32_t mask;
    std::string expected;
    friend void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }
};

class RaycastCases : public RaycastTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastCases, FindsTheFirstBoxOnTheMaskedLayers) {
    const RayCase& c = GetParam();
    EXPECT_EQ(Cast(c.origin, c.direction, c.length, c.mask), c.expected);
}

const float kInf = std::numeric_limits<float>::infinity();

// From x = 5 the far car's face is 9 - 1.5 - 5 = 2.5 away, and from 5.4 it is 2.1. The turned car
// reaches 0.5 to each side of x = 0, so a ray at 0.6 misses it.
INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastCases,
    ::testing::Values(
        RayCase{"SkipsTheNearerCubeOnAnotherLayer", {0, 0, 0}, {1, 0, 0}, 10, kCarMask, "Car Near @4.500"},
        RayCase{"NearestOfEitherLayer", {0, 0, 0}, {1, 0, 0}, 10, kCarMask | kCubeMask, "Cube @1.500"},
        RayCase{"OnlyTheCube", {3, 0, 0}, {-1, 0, 0}, 10, kCubeMask, "Cube @0.500"},
        RayCase{"TooShort", {0, 0, 0}, {1, 0, 0}, 4.4f, kCarMask, "none"},
        RayCase{"JustLongEnough", {0, 0, 0}, {1, 0, 0}, 4.5f, kCarMask, "Car Near @4.500"},
        // The probe of the car at x = 5 starts inside its own box.
        RayCase{"CarProbeSkipsItself", {5, 0, 0}, {1, 0, 0}, 3.0f, kCarMask, "Car Far @2.500"},
        RayCase{
            "CarProbeFromInsideFindsTheCarAhead", {5.4f, 0, 0}, {1, 0, 0}, 3.0f, kCarMask, "Car Far @2.100"},
        RayCase{"DirectionNeedNotBeUnit", {0, 0, 0}, {20, 0, 0}, 10, kCarMask, "Car Near @4.500"},
        RayCase{"TurnedCarIsLongAlongZ", {0, 0, 0}, {0, 0, 1}, 10, kCarMask, "Car Across @3.500"},
        RayCase{"PassesBesideTheTurnedCar", {0.6f, 0, 0}, {0, 0, 1}, 10, kCarMask, "none"},
        RayCase{"FindsTriggers", {0, 0, 0}, {-1, 0, 0}, 10, kCarMask, "Coin @3.500"},
        RayCase{"EndlessLength", {0, 0, 0}, {1, 0, 0}, kInf, kCarMask, "Car Near @4.500"},
        RayCase{"ZeroLength", {0, 0, 0}, {1, 0, 0}, 0, kCarMask, "none"},
        RayCase{"ZeroDirection", {0, 0, 0}, {0, 0, 0}, 10, kCarMask, "none"},
        RayCase{"NaNDirection", {0, 0, 0}, {NAN, 0, 0}, 10, kCarMask, "none"},
        RayCase{"NoLayers", {0, 0, 0}, {1, 0, 0}, 10, 0, "none"}),
    [](const auto& info) { return info.param.name; });

// The ray runs at y = 0.2 to show that the point lies on the ray, not at the centre of the face.
TEST_F(RaycastTest, ReportsWhereAndThroughWhichFace) {
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 0.2f, 0}, {1, 0, 0}, 10, kCarMask, &hit));
    EXPECT_EQ(hit.collider, carNear);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-5f);
    EXPECT_NEAR(hit.point.y, 0.2f, 1e-5f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
    EXPECT_TRUE(world.Raycast({0, 0, 0}, {1, 0, 0}, 10, kCarMask)) << "the hit is optional";
}

// The stages build on each other: without the near car the far one is met at 9 - 1.5 = 7.5, and
// without that nothing is left along +x.
TEST_F(RaycastTest, InactiveDisabledAndUnwantedTriggersAreNotFound) {
    carNear->GetNode()->SetActive(false);
    EXPECT_EQ(Cast({0, 0, 0}, {1, 0, 0}, 10, kCarMask), "Car Far @7.500");
    carFar->SetEnabled(false);
    EXPECT_EQ(Cast({0, 0, 0}, {1, 0, 0}, 10, kCarMask), "none");
    world.queriesHitTriggers = false;
    EXPECT_EQ(Cast({0, 0, 0}, {-1, 0, 0}, 10, kCarMask), "none");
}

}  // namespace
}  // namespace rt
