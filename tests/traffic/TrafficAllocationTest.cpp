// Traffic frames touch no heap: cars come out of their pools and go back, fast cars look ahead,
// lane changers signal and merge, the coin pops up and hops.
#include <gtest/gtest.h>

#include "support/AllocationCounter.h"
#include "traffic/KZTDCarContainer.h"
#include "traffic/KZTDCarInfinityController.h"
#include "traffic/KZTDCoinContainer.h"
#include "world/WorldFixture.h"

namespace traffic_test {
namespace {

class TrafficAllocationTest : public world_test::WorldFixture {};

TEST_F(TrafficAllocationTest, AWaveOfTrafficAllocatesNothing) {
    RT_SKIP_WITHOUT_POOLS();
    StartData();
    Build();
    world->FinishStartSplashPanel();
    KZTDCarContainer* cars = KZTDCarContainer::Instance();
    KZTDCoinContainer* coins = KZTDCoinContainer::Instance();
    ASSERT_NE(cars, nullptr);
    ASSERT_NE(coins, nullptr);
    // Cars drive from PlayBegin on; the cube only rolls in Play, so it stays out of the way.
    game->currGameState = KZGameState::PlayBegin;
    cars->StartPlayBeginState();
    play->wave = 6;  // every level, both ways
    cars->StartPlayWaveBeginMode();
    cars->infinityController->waveCarCount = 1000;
    auto drive = [&](double seconds) {
        for (double t = 0.0; t < seconds; t += 3.0) {
            coins->Show();
            StepSeconds(3.0);
        }
    };
    // A long warm-up: every car kind shown and returned, every routine frame and tween slot used.
    drive(60.0);
    const int shownBefore = cars->infinityController->shownCarCount;
    rt::test::AllocationCounter counter;
    counter.Start();
    drive(30.0);
    counter.Stop();
    EXPECT_GT(cars->infinityController->shownCarCount, shownBefore + 20) << "traffic kept coming";
    EXPECT_EQ(counter.Count(), 0) << counter.Bytes() << " bytes";
}

}  // namespace
}  // namespace traffic_test
