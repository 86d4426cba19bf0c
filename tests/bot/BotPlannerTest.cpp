// The bot's judgement on made-up roads: which half it holds, and where it believes each car
// will be.
#include "bot/BotPlanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

BotCar Car(int lane, float x, float speed, const char* kind = "KZTDCar") {
    BotCar car;
    car.lane = car.nextLane = lane;
    car.x = x;
    car.z = static_cast<float>(lane - 4);
    car.reportedSpeed = car.measuredSpeed = speed;
    car.kind = kind;
    car.changesLane = std::string(kind) == "KZTDCarChangeLane" || std::string(kind) == "KZTDCarTaxi";
    return car;
}

BotCube CubeAt(float z, int dir = 1, float stamina = 100.0f) {
    BotCube cube;
    cube.z = z;
    cube.dir = dir;
    cube.stamina = stamina;
    return cube;
}

struct RoadCase {
    const char* name;
    BotCube cube;
    std::vector<BotCar> cars;
    BotAction expected;
};

class BotPlannerChooses : public ::testing::TestWithParam<RoadCase> {};

TEST_P(BotPlannerChooses, TheSafeAction) {
    BotPlanner planner;
    const RoadCase& road = GetParam();
    EXPECT_EQ(ToString(planner.Choose(road.cube, BotRollRates(), road.cars)),
              std::string(ToString(road.expected)));
}

INSTANTIATE_TEST_SUITE_P(
    Roads, BotPlannerChooses,
    ::testing::Values(
        // Nothing to fear: walking spends no stamina.
        RoadCase{"EmptyRoadWalks", CubeAt(0.0f), {}, BotAction::Walk},
        // A car 3.8 units up the next lane: a walker (even one who starts running a moment later)
        // would still be in that lane when it comes; a runner is through first.
        RoadCase{"RunsAcrossBeforeACar", CubeAt(0.0f), {Car(5, 3.8f, -4.0f)}, BotAction::Run},
        // The same towards +x, on the way back: lanes 0 to 3 drive the other way.
        RoadCase{"RunsAcrossBeforeACarTheOtherWay", CubeAt(-2.0f, -1), {Car(1, -3.8f, 4.0f)}, BotAction::Run},
        // A car about to cross two lanes ahead: running or walking meet it there; braking lets
        // it pass first.
        RoadCase{"BrakesForACarTwoLanesAhead", CubeAt(0.0f), {Car(6, 3.0f, -4.0f)}, BotAction::Brake},
        // A car that has already gone by is no reason to hurry.
        RoadCase{"IgnoresACarGoneBy", CubeAt(0.0f), {Car(5, -3.0f, -4.0f)}, BotAction::Walk},
        // With an empty bar the cube rolls slowly whatever is held.
        RoadCase{"SlowRollHoldsNothing",
                 [] {
                     BotCube cube = CubeAt(0.0f, 1, 0.0f);
                     cube.state = BotMoveState::Slow;
                     return cube;
                 }(),
                 {Car(5, 6.0f, -4.0f)},
                 BotAction::Walk}),
    [](const auto& info) { return std::string(info.param.name); });

struct LaneCase {
    const char* name;
    BotCar car;
    std::vector<int> lanes;  // where the planner expects it, weight 1 first
    std::vector<int> maybeLanes;
};

class BotPlannerPlacesACar : public ::testing::TestWithParam<LaneCase> {};

TEST_P(BotPlannerPlacesACar, InTheLanesItMayDriveIn) {
    BotPlanner planner;
    const LaneCase& c = GetParam();
    planner.PrepareCars({c.car});
    for (int lane = 0; lane <= 8; ++lane) {
        const auto& windows = planner.WindowsOfLane(lane);
        const bool sure = std::find(c.lanes.begin(), c.lanes.end(), lane) != c.lanes.end();
        const bool maybe = std::find(c.maybeLanes.begin(), c.maybeLanes.end(), lane) != c.maybeLanes.end();
        if (!sure && !maybe) {
            EXPECT_TRUE(windows.empty()) << "lane " << lane;
            continue;
        }
        ASSERT_EQ(windows.size(), 1u) << "lane " << lane;
        if (sure) {
            EXPECT_EQ(windows[0].weight, 1.0f) << "lane " << lane;
        } else {
            EXPECT_LT(windows[0].weight, 1.0f) << "lane " << lane;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cars, BotPlannerPlacesACar,
    ::testing::Values(
        LaneCase{"PlainCarItsLane", Car(6, 8.0f, -4.0f), {6}, {}},
        LaneCase{"ChangerInTheMiddleEitherSide", Car(6, 8.0f, -4.0f, "KZTDCarChangeLane"), {6}, {5, 7}},
        LaneCase{"ChangerOnTheEdgeOneSide", Car(4, 8.0f, -4.0f, "KZTDCarTaxi"), {4}, {5}},
        LaneCase{"ChangerOnTheOtherEdge", Car(3, -8.0f, 4.0f, "KZTDCarTaxi"), {3}, {2}},
        LaneCase{"MovingOverBothLanes",
                 [] {
                     BotCar car = Car(5, 8.0f, -4.0f, "KZTDCarChangeLane");
                     car.nextLane = 6;
                     car.hasChanged = true;
                     return car;
                 }(),
                 {5, 6},
                 {}},
        LaneCase{"ChangedAlreadyOnlyItsLane",
                 [] {
                     BotCar car = Car(6, 2.0f, -4.0f, "KZTDCarChangeLane");
                     car.hasChanged = true;
                     return car;
                 }(),
                 {6},
                 {}},
        LaneCase{"GoneByNowhere", Car(2, 5.0f, 4.0f), {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The time a car is at the crossing covers its real passage, from its front reaching the cube's
// collider to its back leaving it, for the longest car (2.4 long) and the longer garbage truck
// (2.8); and a fast car close behind a slower one may drop to the standard speed.
TEST(BotPlanner, CarWindowCoversItsPassage) {
    struct Passage {
        BotCar car;
        double halfLength;
    };
    for (const Passage& passage :
         {Passage{Car(5, 10.0f, -4.0f), 1.2}, Passage{Car(8, 10.0f, -2.8f, "KZTDCarGarbageTruck"), 1.4},
          Passage{Car(2, -10.0f, 4.0f), 1.2}}) {
        BotPlanner planner;
        planner.PrepareCars({passage.car});
        const auto& windows = planner.WindowsOfLane(passage.car.lane);
        ASSERT_EQ(windows.size(), 1u);
        const double reach = passage.halfLength + 0.4;  // the cube's collider is 0.8 wide
        const double speed = std::fabs(passage.car.reportedSpeed);
        EXPECT_LE(windows[0].in, (10.0 - reach) / speed) << passage.car.kind;
        EXPECT_GE(windows[0].out, (10.0 + reach) / speed) << passage.car.kind;
        EXPECT_GT(windows[0].in, (10.0 - reach) / speed - 0.3) << "not much earlier than needed";
        EXPECT_LT(windows[0].out, (10.0 + reach) / speed + 0.3) << "nor much later";
    }

    BotPlanner planner;
    planner.PrepareCars({Car(5, 10.0f, -6.0f), Car(5, 6.0f, -4.0f)});
    EXPECT_GT(planner.WindowsOfLane(5)[0].out, 11.2 / 4.0) << "the fast car may drop to 4 behind the other";
}

// The collider reaches the next lane early in a roll and leaves the last one late.
TEST(BotPlanner, TheCubeHoldsALaneFromEarlyInTheRollInToLateInTheRollOut) {
    BotPlanner planner;
    EXPECT_GT(planner.EntryAngle(), 5.0f);
    EXPECT_LT(planner.EntryAngle(), 15.0f);
    EXPECT_GT(planner.ExitAngle(), 75.0f);
    EXPECT_LT(planner.ExitAngle(), 85.0f);
}

}  // namespace

// Giving up early on plans that cannot win must never change what the bot does: on a long run of
// made-up frames (cars drifting along, the cube rolling, stamina, rates, rules and reaction
// changing), a planner that gives up and one that rolls every plan to its end choose the same
// action with the same best cost, frame after frame.
TEST(BotPlanner, GivingUpOnHopelessPlansNeverChangesTheChoice) {
    std::mt19937 random(20270102);
    auto uniform = [&random](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    const char* kinds[] = {"KZTDCar", "KZTDCarGarbageTruck", "KZTDCarChangeLane", "KZTDCarTaxi"};
    BotPlanner pruning, thorough;
    thorough.SetPruning(false);
    int decisions = 0, nonWalk = 0, cheaperNonWalk = 0;
    for (int road = 0; road < 60; ++road) {
        std::vector<BotCar> cars;
        const int count = std::uniform_int_distribution<int>(0, 12)(random);
        for (int i = 0; i < count; ++i) {
            const int lane = std::uniform_int_distribution<int>(0, 8)(random);
            const float dir = lane <= 3 ? 1.0f : -1.0f;
            BotCar car = Car(lane, uniform(-14.0f, 6.0f) * dir, dir * uniform(1.5f, 9.0f), kinds[i % 4]);
            if (car.changesLane && i % 3 == 0) car.nextLane = std::clamp(lane + (lane % 2 ? 1 : -1), 0, 8);
            car.measured = i % 2 == 0;
            car.measuredSpeed = car.reportedSpeed * uniform(0.8f, 1.3f);
            car.perceivedSpeedFactor = uniform(0.9f, 1.1f);
            cars.push_back(car);
        }
        BotCube cube = CubeAt(uniform(-5.0f, 5.0f), road % 2 ? 1 : -1, uniform(0.0f, 100.0f));
        cube.state = static_cast<BotMoveState>(std::uniform_int_distribution<int>(0, 3)(random));
        BotRollRates rates;
        rates.run *= uniform(0.7f, 1.3f);
        rates.walk *= uniform(0.7f, 1.3f);
        const bool canRun = road % 5 != 1, canBrake = road % 7 != 2;
        pruning.SetAllowed(canRun, canBrake);
        thorough.SetAllowed(canRun, canBrake);
        // Forty frames of the same road: the plans that won last frame are tried first.
        for (int frame = 0; frame < 40; ++frame) {
            for (BotCar& car : cars)
                car.x += car.reportedSpeed / 60.0f;
            cube.z = std::clamp(cube.z + cube.dir * 0.02f, -5.0f, 5.0f);
            const BotAction held = static_cast<BotAction>(frame / 7 % 3);
            const double reaction = (frame % 4) * 0.05;
            const BotAction a = pruning.Choose(cube, rates, cars, held, reaction);
            const BotAction b = thorough.Choose(cube, rates, cars, held, reaction);
            ASSERT_EQ(ToString(a), std::string(ToString(b))) << "road " << road << " frame " << frame;
            ASSERT_EQ(pruning.LastBestCost(), thorough.LastBestCost())
                << "road " << road << " frame " << frame;
            ++decisions;
            nonWalk += a != BotAction::Walk;
            if (thorough.LastBestCost() < thorough.LastBestWalkCost()) ++cheaperNonWalk;
        }
    }
    // The comparison means something only if plans were given up on, and choices varied.
    EXPECT_GT(pruning.PlansGivenUp(), decisions * 10);
    EXPECT_EQ(thorough.PlansGivenUp(), 0);
    EXPECT_GT(nonWalk, decisions / 20);
    EXPECT_GT(cheaperNonWalk, decisions / 20);  // frames where walking won only by preference
}
