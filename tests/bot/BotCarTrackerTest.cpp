// Following unnamed cars from one look to the next: the driver lists them oldest first, new
// cars join at the end and any car may leave.
#include "bot/BotCarTracker.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

BotCar Seen(int lane, float x, float speed, const char* kind = "KZTDCar") {
    BotCar car;
    car.lane = car.nextLane = lane;
    car.x = x;
    car.z = static_cast<float>(lane - 4);
    car.reportedSpeed = speed;
    car.kind = kind;
    return car;
}

TEST(BotCarTracker, KeepsWhatItLearntOfEachCarAcrossLeavingAndJoining) {
    BotCarTracker tracker;
    int newCars = 0;
    auto hook = [&](BotCar& car) {
        ++newCars;
        car.perceivedSpeedFactor = 1.0f + 0.01f * newCars;  // a mark of the look that found it
    };
    tracker.Update({Seen(5, 6.0f, -4.0f), Seen(6, 2.0f, -5.0f), Seen(7, 9.0f, -4.0f)}, 0.0, hook);
    EXPECT_EQ(newCars, 3);

    // 0.05 s later: the lane-6 car has left; a new car has joined in lane 5; the lane-7 car is
    // faster than it said.
    tracker.Update({Seen(5, 5.8f, -4.0f), Seen(7, 8.6f, -4.0f), Seen(5, 12.6f, -4.0f)}, 0.05, hook);
    ASSERT_EQ(tracker.Cars().size(), 3u);
    EXPECT_EQ(newCars, 4) << "only the car at the entry is new";
    EXPECT_FLOAT_EQ(tracker.Cars()[0].perceivedSpeedFactor, 1.01f);
    EXPECT_FLOAT_EQ(tracker.Cars()[1].perceivedSpeedFactor, 1.03f) << "the lane-7 car, not the one that left";
    EXPECT_NEAR(tracker.Cars()[1].measuredSpeed, -8.0f, 0.01f);
    EXPECT_TRUE(tracker.Cars()[1].measured);
    EXPECT_FALSE(tracker.Cars()[2].measured);
    EXPECT_FLOAT_EQ(tracker.Cars()[2].measuredSpeed, -4.0f) << "a new car is believed at its word";
}

TEST(BotCarTracker, ACarIsNeverTakenForOneOfTheOtherDirectionOrKind) {
    BotCarTracker tracker;
    int newCars = 0;
    auto hook = [&](BotCar&) { ++newCars; };
    tracker.Update({Seen(4, 0.0f, -4.0f)}, 0.0, hook);
    tracker.Update({Seen(3, 0.0f, 4.0f)}, 0.05, hook);  // the first left, another appeared nearby
    tracker.Update({Seen(3, 0.2f, 4.0f, "KZTDCarTaxi")}, 0.05, hook);
    EXPECT_EQ(newCars, 3);
}

TEST(BotCarTracker, RemembersALaneChangeOnceSeen) {
    BotCarTracker tracker;
    BotCar changer = Seen(5, 8.0f, -4.0f, "KZTDCarChangeLane");
    changer.changesLane = true;
    tracker.Update({changer}, 0.0, nullptr);
    EXPECT_TRUE(tracker.Cars()[0].MayStillChangeLane());

    changer.x = 7.8f;
    changer.nextLane = 6;
    changer.z = 1.3f;
    tracker.Update({changer}, 0.05, nullptr);
    EXPECT_TRUE(tracker.Cars()[0].hasChanged);

    changer.x = 7.0f;
    changer.lane = changer.nextLane = 6;
    changer.z = 2.0f;
    tracker.Update({changer}, 0.2, nullptr);
    EXPECT_FALSE(tracker.Cars()[0].MayStillChangeLane()) << "a car changes lane at most once";
}

}  // namespace
