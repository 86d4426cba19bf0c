// Lane changers and taxis: the target lane and its signal side, when a change may start and
// where the car goes in the chain of front cars, the diagonal with its yaw swing, and the
// straight speeds behind a car.
#include <gtest/gtest.h>

#include <cmath>

#include "traffic/KZTDCarChangeLane.h"
#include "traffic/KZTDCarTaxi.h"
#include "traffic/TrafficFixture.h"

namespace traffic_test {
namespace {

float SignedYaw(const KZTDCar* car) {
    float yaw = std::fmod(car->GetNode()->EulerAngles().y, 360.0f);
    if (yaw > 180.0f) yaw -= 360.0f;
    if (yaw <= -180.0f) yaw += 360.0f;
    return yaw;
}

using KZTDCarChangeLaneTest = TrafficFixture;

struct TargetCase {
    int lane;
    int draw;  // the coin toss of the middle lanes (0: lower, 1: higher)
    int target;
    bool left;
};

TEST_F(KZTDCarChangeLaneTest, TargetsANeighbourOfTheSameDirection) {
    const TargetCase cases[] = {
        {0, -1, 1, true},  {1, 0, 0, false}, {1, 1, 2, true},  {3, -1, 2, false},
        {4, -1, 5, false}, {5, 0, 4, true},  {7, 1, 8, false}, {8, -1, 7, true},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE("lane " + std::to_string(c.lane) + " draw " + std::to_string(c.draw));
        auto* car = MakeCar<KZTDCarTaxi>();
        rt::Random::ClearScripted();
        if (c.draw >= 0) rt::Random::PushScripted(c.draw);
        ShowCar(car, c.lane);
        EXPECT_EQ(car->targetChangeLaneIndex, c.target);
        EXPECT_EQ(KZTDCarChangeLane::IsLeftChange(c.lane, c.target), c.left);
        EXPECT_TRUE(car->IsRoutineRunning("EnuCalcChangeLane"));
        car->Hide();
        EXPECT_FALSE(car->IsRoutineRunning("EnuCalcChangeLane"));
    }
}

TEST_F(KZTDCarChangeLaneTest, MovesIntoAnEmptyLaneAtTheFirstTry) {
    auto* car = MakeCar<KZTDCarChangeLane>();
    rt::Random::PushScripted(1.5);  // the first try after 1.5 s
    ShowCar(car, 0);                // lane 0 always targets lane 1
    car->frontCar = car;            // anything; an empty lane clears it
    Step(89);
    EXPECT_EQ(car->nextLaneIndex, 0);
    Step(2);
    EXPECT_EQ(car->nextLaneIndex, 1);
    EXPECT_EQ(car->frontCar, nullptr);
    EXPECT_FLOAT_EQ(car->changeLaneTargetPosZ, -3.0f);
    const int frames = RunUntil(120, [&] { return car->currLaneIndex() == 1; });
    ASSERT_GE(frames, 0);
    EXPECT_FLOAT_EQ(car->vec3MovePos.z, -3.0f) << "snapped to the lane's centre line";
    EXPECT_EQ(car->vec3MoveSpeed, glm::vec3(4.0f, 0.0f, 0.0f));
}

// Cars of lane 6 (the target) around a changer of lane 5 at x = 0; lanes 4 to 8 drive towards
// -x, so "ahead" is the smaller x.
struct MergeCase {
    const char* name;
    float lastX;       // the rearmost car of lane 6
    float lastFrontX;  // that car's own front car (NAN: none)
    bool changes;
    int frontCar;  // 0: none, 1: the last car, 2: the last car's front car
    bool lastFollowsChanger;
};

TEST_F(KZTDCarChangeLaneTest, MergesOnlyWithRoomAheadAndBehind) {
    const MergeCase cases[] = {
        {"5.0 ahead exactly", -5.0f, NAN, false, 0, false},
        {"5.01 ahead: behind it", -5.01f, NAN, true, 1, false},
        {"5.0 behind exactly", 5.0f, NAN, false, 0, false},
        {"within 5", 2.0f, NAN, false, 0, false},
        {"6 behind, nobody in front of it", 6.0f, NAN, true, 0, true},
        {"6 behind, its front 4 ahead of us", 6.0f, -4.0f, false, 0, false},
        {"6 behind, its front 7 ahead: between", 6.0f, -7.0f, true, 2, true},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* car = MakeCar<KZTDCarChangeLane>();
        rt::Random::ClearScripted();
        rt::Random::PushScripted(1);  // lane 5 targets 6
        ShowCarAt(car, 5, 0.0f);
        ASSERT_EQ(car->targetChangeLaneIndex, 6);
        KZTDCar* lastFront = std::isnan(c.lastFrontX) ? nullptr : ShowCarAt(MakeCar(), 6, c.lastFrontX);
        KZTDCar* last = ShowCarAt(MakeCar(), 6, c.lastX, lastFront);
        rt::Random::ClearScripted();
        car->CalcMoveChangeLane();
        EXPECT_EQ(car->nextLaneIndex, c.changes ? 6 : 5);
        KZTDCar* expectedFront = c.frontCar == 0 ? nullptr : c.frontCar == 1 ? last : lastFront;
        if (c.changes) {
            EXPECT_EQ(car->frontCar, expectedFront);
        }
        EXPECT_EQ(last->frontCar == car, c.lastFollowsChanger);
        for (KZTDCar* other : {static_cast<KZTDCar*>(car), last, lastFront}) {
            if (other == nullptr) continue;
            container->ReturnUsedCar(other);
            other->Hide();
        }
    }
}

TEST_F(KZTDCarChangeLaneTest, YawSwingsOutAndBackDuringTheChange) {
    // Lane 2 to 3 (towards +z, traffic towards +x): 180 -> 160 half-way -> 180 at the end.
    auto* car = MakeCar<KZTDCarChangeLane>();
    rt::Random::PushScripted(1);
    ShowCarAt(car, 2, -8.0f);
    ASSERT_EQ(car->targetChangeLaneIndex, 3);
    car->CalcMoveChangeLane();
    ASSERT_EQ(car->nextLaneIndex, 3);
    float widest = 180.0f;
    float yawNearHalf = 0.0f;
    float nearestHalf = 1.0f;
    while (car->currLaneIndex() == 2) {
        car->UpdatePlayMove(0.01f);
        if (car->currLaneIndex() != 2) break;
        const float yaw = std::fabs(SignedYaw(car));
        widest = std::min(widest, yaw);
        if (std::fabs(car->vec3MovePos.z + 1.5f) < nearestHalf) {
            nearestHalf = std::fabs(car->vec3MovePos.z + 1.5f);
            yawNearHalf = yaw;
        }
        EXPECT_GE(yaw, 160.0f - 0.01f);
        EXPECT_LE(yaw, 180.0f + 0.01f);
    }
    EXPECT_NEAR(widest, 160.0f, 0.3f);
    EXPECT_NEAR(yawNearHalf, 160.0f, 0.3f) << "the widest swing is half-way, at z = -1.5";
    EXPECT_NEAR(std::fabs(SignedYaw(car)), 180.0f, 1e-3f);
    EXPECT_FLOAT_EQ(car->vec3MovePos.z, -1.0f);

    // Lane 6 to 5 (towards -z, traffic towards -x): 0 -> -20 -> 0.
    auto* other = MakeCar<KZTDCarChangeLane>();
    rt::Random::ClearScripted();
    rt::Random::PushScripted(0);
    ShowCarAt(other, 6, 8.0f);
    ASSERT_EQ(other->targetChangeLaneIndex, 5);
    other->CalcMoveChangeLane();
    float most = 0.0f;
    while (other->currLaneIndex() == 6) {
        other->UpdatePlayMove(0.01f);
        if (other->currLaneIndex() == 6) most = std::min(most, SignedYaw(other));
    }
    EXPECT_NEAR(most, -20.0f, 0.3f);
    EXPECT_NEAR(SignedYaw(other), 0.0f, 1e-3f);
}

TEST_F(KZTDCarChangeLaneTest, StraightSpeedsAheadOfAndBehindAFrontCar) {
    // With 1.5 the straight speed is 4 x 1.5 x 1.5 with room ahead, 4 x 1.5 behind a close car.
    auto* car = ShowCarAt(MakeCar<KZTDCarChangeLane>(1, 1.5f), 5, 10.0f);
    car->targetChangeLaneIndex = 5;  // stays in its lane for this test
    const float before = car->vec3MovePos.x;
    car->UpdatePlayMove(0.1f);
    EXPECT_NEAR(before - car->vec3MovePos.x, 0.9f, 1e-4f) << "9 units/s";

    KZTDCar* front = ShowCarAt(MakeCar(), 5, car->GetPosX() - 2.9f);
    car->frontCar = front;
    car->UpdatePlayMove(0.1f);
    EXPECT_FALSE(car->isMoveSpeedMultiplied) << "closer than 3 behind its front car";
    const float slowFrom = car->vec3MovePos.x;
    car->UpdatePlayMove(0.1f);
    EXPECT_NEAR(slowFrom - car->vec3MovePos.x, 0.6f, 1e-4f) << "6 units/s";
    front->Hide();
    car->UpdatePlayMove(0.1f);
    EXPECT_TRUE(car->isMoveSpeedMultiplied) << "full speed again once the front car has left the road";

    // With 1.0 both speeds are the standard 4.
    auto* plain = ShowCarAt(MakeCar<KZTDCarChangeLane>(1, 1.0f), 6, 10.0f);
    plain->targetChangeLaneIndex = 6;
    const float plainFrom = plain->vec3MovePos.x;
    plain->UpdatePlayMove(0.1f);
    EXPECT_NEAR(plainFrom - plain->vec3MovePos.x, 0.4f, 1e-4f);
}

}  // namespace
}  // namespace traffic_test
