#include "platform/sdl/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace rt {
namespace {

struct IntervalCase {
    const char* name;
    int target, vSync, refresh;
    bool swapPaces, hidden;
    double interval;
};

class FramePacerIntervalTest : public ::testing::TestWithParam<IntervalCase> {};

// Sleeping on top of a swap that already paces makes frames miss refreshes; not sleeping when
// the swap does not wait runs the loop flat out.
TEST_P(FramePacerIntervalTest, SleepsOnlyWhereTheSwapDoesNotPace) {
    const IntervalCase& c = GetParam();
    EXPECT_NEAR(FramePacer::SleepInterval(c.target, c.vSync, c.refresh, c.swapPaces, c.hidden), c.interval,
                1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, FramePacerIntervalTest,
    ::testing::Values(
        IntervalCase{"PlayNoVsync", 60, 0, 60, false, false, 1.0 / 60},
        IntervalCase{"ResultFifteenNoVsync", 15, 0, 60, false, false, 1.0 / 15},
        IntervalCase{"VsyncOneAtSixtyHertzPacesItself", 60, 1, 60, true, false, 0.0},
        IntervalCase{"HomeVsyncTwoAtSixtyHertzPacesItself", 30, 2, 60, true, false, 0.0},
        IntervalCase{"HomeOnAFastDisplayStillSleepsToThirty", 30, 2, 144, true, false, 1.0 / 30},
        IntervalCase{"VsyncThatDoesNotWaitFallsBackToSleeping", 30, 2, 60, false, false, 1.0 / 30},
        IntervalCase{"NoTargetVsyncFollowsTheDisplay", -1, 1, 60, true, false, 0.0},
        IntervalCase{"NoTargetVsyncButSwapDoesNotWait", -1, 2, 0, false, false, 2.0 / 60},
        IntervalCase{"NoTargetNoVsyncRunsFree", -1, 0, 60, false, false, 0.0},
        IntervalCase{"MinimisedRunsSlowly", 60, 1, 60, true, true, 1.0 / FramePacer::kHiddenFrameRate},
        IntervalCase{"MinimisedKeepsASlowerTarget", 5, 0, 60, false, true, 1.0 / 5}),
    [](const ::testing::TestParamInfo<IntervalCase>& info) { return std::string(info.param.name); });

// A clock that only moves when the pacer sleeps or spins, and the frames' own work.
struct FakeClock {
    double t = 100.0;
    double slept = 0.0, spun = 0.0;
    std::vector<double> frameStarts;
    void Attach(FramePacer& pacer) {
        pacer.now = [this] { return t; };
        pacer.sleep = [this](double s) {
            t += s + 0.0002;  // the system oversleeps a little
            slept += s;
        };
        pacer.spin = [this] {
            t += 0.00005;
            spun += 0.00005;
        };
    }
};

TEST(FramePacerTest, KeepsAFixedScheduleAndSpinsOnlyTheLastMillisecond) {
    FramePacer pacer;
    FakeClock clock;
    clock.Attach(pacer);
    const double interval = 1.0 / 30;
    for (int frame = 0; frame < 30; ++frame) {
        clock.frameStarts.push_back(clock.t);
        clock.t += 0.004;  // the frame's work
        const double spunBefore = clock.spun;
        pacer.Wait(interval);
        EXPECT_LE(clock.spun - spunBefore, FramePacer::kSpinSeconds + 1e-4) << "frame " << frame;
    }
    for (size_t i = 2; i < clock.frameStarts.size(); ++i)
        EXPECT_NEAR(clock.frameStarts[i] - clock.frameStarts[i - 1], interval, 1e-4) << "frame " << i;
    EXPECT_GT(clock.slept, clock.spun * 10) << "the wait is mostly sleep";
}

TEST(FramePacerTest, ALateFrameWaitsLessAndAVeryLateOneStartsAFreshSchedule) {
    FramePacer pacer;
    FakeClock clock;
    clock.Attach(pacer);
    const double interval = 0.1;
    pacer.Wait(interval);  // schedule starts: next frame due at 100.1
    const double firstDue = clock.t;
    EXPECT_NEAR(firstDue, 100.1, 1e-3);

    clock.t += 0.06;  // a slow frame: due at 100.2, 0.04 left
    pacer.Wait(interval);
    EXPECT_NEAR(clock.t, firstDue + interval, 1e-3) << "the schedule holds";

    clock.t += 0.5;  // a frame five steps late: no burst of catch-up frames follows
    EXPECT_DOUBLE_EQ(pacer.Wait(interval), 0.0);
    const double restart = clock.t;
    pacer.Wait(interval);
    EXPECT_NEAR(clock.t - restart, interval, 1e-3) << "the next frame waits a whole step again";
}

TEST(FramePacerTest, NoIntervalNeverWaits) {
    FramePacer pacer;
    FakeClock clock;
    clock.Attach(pacer);
    EXPECT_DOUBLE_EQ(pacer.Wait(0.0), 0.0);
    EXPECT_DOUBLE_EQ(clock.slept + clock.spun, 0.0);
}

}  // namespace
}  // namespace rt
