// Plain cars, faster and slower cars and garbage trucks: where they enter, how they face and
// drive, where they leave the road, and which lane they ask for.
#include <gtest/gtest.h>

#include <cmath>

#include "traffic/KZTDCarGarbageTruck.h"
#include "traffic/KZTDCarMoveSpeedMultiplier.h"
#include "traffic/KZTDCarTaxi.h"
#include "traffic/TrafficFixture.h"

namespace traffic_test {
namespace {

float Yaw360(const KZTDCar* car) {
    float yaw = std::fmod(car->GetNode()->EulerAngles().y, 360.0f);
    return yaw < 0.0f ? yaw + 360.0f : yaw;
}

using KZTDCarTest = TrafficFixture;

struct EntryCase {
    int lane;
    glm::vec3 position;
    float yaw;
    float speedX;
};

TEST_F(KZTDCarTest, EntersAtTheLanesEndFacingItsWay) {
    const EntryCase cases[] = {
        {3, {-12.0f, 0.0f, -1.0f}, 180.0f, 4.0f},
        {4, {12.6f, 0.0f, 0.0f}, 0.0f, -4.0f},
        {0, {-12.0f, 0.0f, -4.0f}, 180.0f, 4.0f},
        {8, {12.6f, 0.0f, 4.0f}, 0.0f, -4.0f},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE("lane " + std::to_string(c.lane));
        KZTDCar* car = ShowCar(MakeCar(), c.lane);
        const glm::vec3 at = car->GetNode()->Position();
        EXPECT_NEAR(at.x, c.position.x, 1e-5f);
        EXPECT_NEAR(at.y, c.position.y, 1e-5f);
        EXPECT_NEAR(at.z, c.position.z, 1e-5f);
        EXPECT_NEAR(Yaw360(car), c.yaw, 1e-3f);
        EXPECT_EQ(car->vec3MoveSpeed, glm::vec3(c.speedX, 0.0f, 0.0f));
        EXPECT_EQ(car->currLaneIndex(), c.lane);
        EXPECT_EQ(car->nextLaneIndex, c.lane);
        EXPECT_TRUE(car->IsSameLane(c.lane));
        EXPECT_FALSE(car->IsSameLane(c.lane == 0 ? 1 : c.lane - 1));
    }
}

// Parked cars stand still outside play; shown cars stop on the result screen and drive from
// PlayBegin to PlayEnd.
TEST_F(KZTDCarTest, DrivesOnlyInThePlayStates) {
    KZTDCar* car = MakeCar();
    Step(5);
    EXPECT_EQ(car->GetNode()->Position(), glm::vec3(12.6f, 0.5f, 0.0f)) << "parked off the road";
    ShowCar(car, 5);
    game->currGameState = KZGameState::Result;
    Step(30);
    EXPECT_FLOAT_EQ(car->GetPosX(), 12.6f) << "still on the result screen";
    game->currGameState = KZGameState::PlayDeadBegin;
    Step(60);
    EXPECT_NEAR(car->GetPosX(), 12.6f - 4.0f, 0.05f) << "one second at 4 units/s after the cube died";
}

TEST_F(KZTDCarTest, LeavesTheRoadOnlyPastItsEnd) {
    // Held at the very end of the road (no speed), then nudged past it.
    KZTDCar* right = ShowCarAt(MakeCar(), 0, 10.0f);
    KZTDCar* left = ShowCarAt(MakeCar(), 8, -10.5f);
    right->vec3MoveSpeed = left->vec3MoveSpeed = glm::vec3(0.0f);
    Step(3);
    EXPECT_TRUE(right->GetNode()->ActiveSelf()) << "at 10.0 exactly it stays";
    EXPECT_TRUE(left->GetNode()->ActiveSelf()) << "at -10.5 exactly it stays";
    EXPECT_EQ(container->llUsingCar.Count(), 2);
    right->vec3MoveSpeed.x = 0.01f;
    left->vec3MoveSpeed.x = -0.01f;
    Step();
    EXPECT_FALSE(right->GetNode()->ActiveSelf()) << "past 10.0";
    EXPECT_FALSE(left->GetNode()->ActiveSelf()) << "below -10.5";
    EXPECT_TRUE(container->llUsingCar.Empty());
    EXPECT_EQ(container->llUnusedCar[0].Count(), 2) << "back in the pool of level 1";
}

struct LaneCase {
    const char* name;
    bool canMoveRight;
    int lastLane;
    int draw;
    int expected;
};

TEST_F(KZTDCarTest, ShowLaneAvoidsTheLastLaneAndWraps) {
    const LaneCase cases[] = {
        {"one-way, drawn again: wraps to 4", false, 7, 7, 4},
        {"one-way, another lane", false, 7, 5, 5},
        {"one-way, drawn again: next lane", false, 5, 5, 6},
        {"two-way, drawn again: wraps to 0", true, 7, 7, 0},
        {"two-way, first car", true, -1, 2, 2},
    };
    KZTDCar* car = MakeCar();
    for (const LaneCase& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Random::PushScripted(c.draw);
        EXPECT_EQ(car->GetShowLaneIndex(c.canMoveRight, c.lastLane), c.expected);
    }
    KZTDCarGarbageTruck* truck = MakeCar<KZTDCarGarbageTruck>(1, 0.7f);
    EXPECT_EQ(truck->GetShowLaneIndex(false, 8), 8);
    EXPECT_EQ(truck->GetShowLaneIndex(true, -1), 8);
    // A taxi takes any lane of the allowed directions, the last lane included.
    KZTDCarTaxi* taxi = MakeCar<KZTDCarTaxi>();
    bool sawLane8 = false;
    for (int i = 0; i < 200; ++i) {
        const int oneWay = taxi->GetShowLaneIndex(false, 8);
        ASSERT_GE(oneWay, 4);
        ASSERT_LE(oneWay, 8);
        sawLane8 = sawLane8 || oneWay == 8;
        const int twoWay = taxi->GetShowLaneIndex(true, -1);
        ASSERT_GE(twoWay, 0);
        ASSERT_LE(twoWay, 8);
    }
    EXPECT_TRUE(sawLane8);
}

// A fast car closes in on a plain one and drops to the standard speed for good.
TEST_F(KZTDCarTest, FastCarSlowsBehindAPlainCar) {
    KZTDCar* plain = ShowCarAt(MakeCar(), 5, 4.0f);
    auto* fast = ShowCarAt(MakeCar<KZTDCarMoveSpeedMultiplier>(1, 1.5f), 5, 12.0f, plain);
    EXPECT_FLOAT_EQ(fast->vec3MoveSpeed.x, -6.0f);
    EXPECT_TRUE(fast->isMoveSpeedMultiplied);
    // The gap closes at 2 units/s; every 0.5 s the check looks 3 ahead of the fast car's centre,
    // so it sees the plain car's near end (1.2 from its centre) within 3.
    const int frames = RunUntil(600, [&] { return fast->vec3MoveSpeed.x > -5.0f; });
    ASSERT_GE(frames, 0) << "never slowed";
    EXPECT_FLOAT_EQ(fast->vec3MoveSpeed.x, -4.0f);
    const float gap = fast->GetPosX() - plain->GetPosX();
    EXPECT_LE(gap, 3.0f + 1.2f);
    EXPECT_GT(gap, 3.0f + 1.2f - 1.0f) << "seen within one check (0.5 s at 2 units/s)";
    Step(120);
    EXPECT_FLOAT_EQ(fast->vec3MoveSpeed.x, -4.0f) << "never speeds up again";
}

TEST_F(KZTDCarTest, FastCarKeepsItsSpeedBehindAnotherMultiplierCar) {
    auto* slow = ShowCarAt(MakeCar<KZTDCarMoveSpeedMultiplier>(1, 0.5f), 6, 4.0f);
    auto* fast = ShowCarAt(MakeCar<KZTDCarMoveSpeedMultiplier>(1, 1.5f), 6, 8.0f, slow);
    Step(120);
    EXPECT_FLOAT_EQ(fast->vec3MoveSpeed.x, -6.0f);
    EXPECT_FALSE(fast->IsRoutineRunning("EnuCheckFontCarDistance")) << "the check ended at the hit";
}

TEST_F(KZTDCarTest, OnlyCarsFasterThanStandardLookAhead) {
    for (float multiplier : {0.7f, 1.0f}) {
        auto* car = ShowCar(MakeCar<KZTDCarMoveSpeedMultiplier>(1, multiplier), 5);
        EXPECT_FALSE(car->IsRoutineRunning("EnuCheckFontCarDistance")) << multiplier;
        EXPECT_FLOAT_EQ(car->vec3MoveSpeed.x, -4.0f * multiplier);
    }
    auto* fast = ShowCar(MakeCar<KZTDCarMoveSpeedMultiplier>(1, 1.2f), 6);
    EXPECT_TRUE(fast->IsRoutineRunning("EnuCheckFontCarDistance"));
    fast->Hide();
    EXPECT_FALSE(fast->IsRoutineRunning("EnuCheckFontCarDistance"));
}

}  // namespace
}  // namespace traffic_test
