/*
 * Drives coroutine routines and delayed calls on a headless engine and checks in which frame each
 * one resumes, stops or is torn down. A recorder behaviour offers small routines that log an event
 * and the frame number at each point they reach. A test starts them by name, advances the engine
 * with Step, then compares the log with the expected order. Frames are a sixtieth of a second of
 * game time at time scale 1, so a wait of 0.5 s takes 30 steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/routine/RoutineFramePool.h"
#include "support/EngineFixture.h"

namespace rt {
namespace {

// A behaviour whose routines write down what happened and when.
class RoutineRecorder : public Behaviour {
public:
    // Parallel lists: entry i of frames is the frame in which entry i of events was logged. Mark
    // is the one place that appends, which keeps them the same length.
    std::vector<std::string> events;
    std::vector<int64_t> frames;

    void Mark(const std::string& what) {
        events.push_back(what);
        frames.push_back(GetTime().frameCount);
    }
    // The list is taken by value so that it is kept in the coroutine's frame; a reference to a
    // caller's temporary would dangle after the first wait. An empty list logs start and end
    // without suspending.
    Routine Waits(std::vector<float> seconds) {
        Mark("start");
        for (float s : seconds) {
            co_await Wait(s);
            Mark("wait");
        }
        Mark("end");
    }
    Routine WaitsRealtime(float seconds) {
        co_await WaitRealtime(seconds);
        Mark("real");
    }
    // Each level waits one frame before going deeper, so Child(1) needs two frames: one of its own
    // and one for Child(0).
    Routine Child(int depth) {
        Mark("child" + std::to_string(depth) + " in");
        co_await NextFrame();
        if (depth > 0) co_await Child(depth - 1);
        Mark("child" + std::to_string(depth) + " out");
    }
    Routine Parent() {
        Mark("parent in");
        co_await Child(1);
        Mark("parent out");
    }
    // Must be started under the name "self", or the stop does not reach it. The stop comes while
    // the body is executing, and "after" shows whether the routine was resumed past its next wait.
    Routine StopsItself() {
        Mark("before");
        StopRoutine("self");
        co_await NextFrame();
        Mark("after");
    }
    // Holds a reference, not a copy, so the caller's flag must outlive the routine.
    Routine UntilFlag(bool& flag) {
        co_await WaitUntil([&flag] { return flag; });
        Mark("flag");
    }
    Routine EndOfFrameMark() {
        co_await EndOfFrame();
        Mark("end of frame");
    }
    void Update() override {
        if (markUpdates) Mark("update");
    }
    // Off by default, so that logs hold routine events alone unless a test asks for updates too.
    bool markUpdates = false;
};

using RoutineTest = test::EngineFixture;

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    auto* r = Make<RoutineRecorder>();
    r->StartRoutine("w", r->Waits({1.0f}));
    EXPECT_EQ(r->events, (std::vector<std::string>{"start"}));
}

TEST_F(RoutineTest, WaitOfZeroOrLessLastsExactlyOneFrame) {
    for (float seconds : {0.0f, -1.0f}) {
        auto* r = Make<RoutineRecorder>();
        Step();
        const int64_t started = Frame();
        r->StartRoutine("w", r->Waits({seconds}));
        Step();
        // The three events are start, wait and end; index 1 is the moment the wait finished.
        ASSERT_EQ(r->events.size(), 3u) << "wait of " << seconds;
        EXPECT_EQ(r->frames[1], started + 1);
    }
}

TEST_F(RoutineTest, GameTimeWaitStandsStillAtTimeScaleZeroAndRealtimeWaitDoesNot) {
    auto* r = Make<RoutineRecorder>();
    r->StartRoutine("game", r->Waits({0.5f}));
    r->StartRoutine("real", r->WaitsRealtime(0.5f));
    engine.GetTime().timeScale = 0.0f;
    // Two seconds' worth of frames, far beyond both waits, yet the game-time one must not have
    // moved.
    Step(120);
    EXPECT_EQ(r->events, (std::vector<std::string>{"start", "real"}));
    engine.GetTime().timeScale = 1.0f;
    Step(30);
    EXPECT_EQ(r->events, (std::vector<std::string>{"start", "real", "wait", "end"}));
}

TEST_F(RoutineTest, ChainedWaitsCarryTheOvershootOver) {
    // 0.25 s is 15 frames; four waits in a row must end at 60 frames, not drift later.
    auto* r = Make<RoutineRecorder>();
    r->StartRoutine("w", r->Waits({0.25f, 0.25f, 0.25f, 0.25f}));
    Step(59);
    // Start plus three finished waits; the 60th frame adds the fourth wait and the end, making
    // six.
    EXPECT_EQ(r->events.size(), 4u);
    Step(1);
    ASSERT_EQ(r->events.size(), 6u);
    EXPECT_EQ(r->frames.back(), 60);
}

TEST_F(RoutineTest, StoppedByNameLeavesTheOthersRunning) {
    auto* r = Make<RoutineRecorder>();
    r->StartRoutine("a", r->Waits({0.1f}));
    r->StartRoutine("b", r->WaitsRealtime(0.1f));
    r->StopRoutine("a");
    EXPECT_FALSE(r->IsRoutineRunning("a"));
    EXPECT_TRUE(r->IsRoutineRunning("b"));
    Step(30);
    EXPECT_EQ(r->events, (std::vector<std::string>{"start", "real"}));
}

TEST_F(RoutineTest, StoppingItselfWhileRunningIsSafe) {
    auto* r = Make<RoutineRecorder>();
    r->StartRoutine("self", r->StopsItself());
    Step(3);
    EXPECT_EQ(r->events, (std::vector<std::string>{"before"}));
    EXPECT_EQ(engine.Routines().Count(), 0);
}

TEST_F(RoutineTest, EndsWithItsOwnerAndGivesItsFrameBack) {
    const int64_t liveBefore = RoutineFramePool::LiveBlocks();
    auto* r = Make<RoutineRecorder>();
    bool never = false;
    r->StartRoutine("w", r->Waits({0.5f}));
    r->StartRoutine("u", r->UntilFlag(never));
    // One pool block for each suspended routine, counted relative to the start because the pool's
    // counter is shared.
    EXPECT_EQ(RoutineFramePool::LiveBlocks(), liveBefore + 2);
    r->GetNode()->Destroy();
    EXPECT_EQ(engine.Routines().Count(), 0);
    EXPECT_EQ(RoutineFramePool::LiveBlocks(), liveBefore);
    Step(60);  // nothing may touch the destroyed recorder
}

TEST_F(RoutineTest, DeactivatingTheNodeStopsRoutinesButNotDelayedCalls) {
    auto* r = Make<RoutineRecorder>();
    bool called = false;
    r->StartRoutine("w", r->Waits({0.1f}));
    r->Invoke([&called] { called = true; }, 0.1f);
    r->GetNode()->SetActive(false);
    Step(30);
    EXPECT_EQ(r->events, (std::vector<std::string>{"start"}));
    // An id of 0 means that no routine was started.
    EXPECT_TRUE(called);
    // And an inactive object cannot start one.
    EXPECT_EQ(r->StartRoutine("x", r->Waits({})), 0u);
}

TEST_F(RoutineTest, SubRoutinesRunInsideTheirCaller) {
    auto* r = Make<RoutineRecorder>();
    r->StartRoutine("p", r->Parent());
    Step(5);
    EXPECT_EQ(r->events, (std::vector<std::string>{"parent in", "child1 in", "child0 in", "child0 out",
                                                   "child1 out", "parent out"}));
    // child1 waits a frame, then child0 waits a frame: the parent ends in frame 2.
    EXPECT_EQ(r->frames.back(), 2);
    r->StartRoutine("p", r->Parent());
    r->StopRoutine("p");  // stopping the caller tears down the sub-routines too
    EXPECT_EQ(engine.Routines().Count(), 0);
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
    auto* r = Make<RoutineRecorder>();
    bool flag = false;
    r->StartRoutine("u", r->UntilFlag(flag));
    Step(3);
    EXPECT_TRUE(r->events.empty());
    flag = true;
    // Setting the flag resumes nothing by itself; the condition is looked at again during the next
    // step.
    Step();
    EXPECT_EQ(r->events, (std::vector<std::string>{"flag"}));
}

TEST_F(RoutineTest, EndOfFrameComesAfterTheUpdatesOfThatFrame) {
    auto* r = Make<RoutineRecorder>();
    Step();
    r->markUpdates = true;
    r->StartRoutine("e", r->EndOfFrameMark());
    Step();
    EXPECT_EQ(r->events, (std::vector<std::string>{"update", "end of frame"}));
    EXPECT_EQ(r->frames[0], r->frames[1]);
}

TEST_F(RoutineTest, DelayedCallRunsOnGameTimeAndCanBeCancelled) {
    auto* r = Make<RoutineRecorder>();
    int fired = 0;
    // The amounts tell the outcomes apart: 1 is the kept call alone, 100 the cancelled one alone,
    // 101 both.
    const RoutineId kept = r->Invoke([&fired] { fired += 1; }, 0.5f);
    const RoutineId cancelled = r->Invoke([&fired] { fired += 100; }, 0.5f);
    EXPECT_NE(kept, cancelled);
    r->CancelInvoke(cancelled);
    engine.GetTime().timeScale = 0.0f;
    Step(60);
    EXPECT_EQ(fired, 0);
    engine.GetTime().timeScale = 1.0f;
    Step(30);
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace rt
