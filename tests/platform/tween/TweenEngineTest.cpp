/*
 * Steps a tween engine by hand and checks the values, callbacks, handles, log messages and
 * allocations that come out. A typical test starts a tween through chained setters, advances the
 * clock, then reads what the callbacks left in local variables or what became of a node's
 * transform. Those callbacks hold references to locals of the test body, so nothing may update the
 * engine after the body has ended. Step lengths are chosen so that the expected numbers follow
 * from short sums, and exact comparisons are kept for ends and for values that must not have
 * moved.
 */
#include "platform/tween/TweenEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "support/AllocationCounter.h"

namespace rt {
namespace {

// 1/60 has no exact float value, so 18 of these add up to nearly, not exactly, 0.3 s. Tests that
// count frames depend on the engine ending on the right frame all the same.
constexpr float kTweenFrame = 1.0f / 60.0f;

// One engine of its own per test, stepped by hand: Step(game seconds, real seconds).
class TweenEngineTest : public ::testing::Test {
protected:
    // Gives both clocks the same time, so scaled and unscaled tweens advance alike. Tests in which
    // the clocks must differ call Update directly.
    void Step(float seconds) { tweens.Update(seconds, seconds); }
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            Step(kTweenFrame);
    }

    TweenEngine tweens;
    // Several tests count on the untouched local scale being (1, 1, 1) and compare with it to show
    // that a tween has not moved the node.
    Node node{"Icon"};
};

TEST_F(TweenEngineTest, ValueEndsExactlyOnTargetThenCompletesOnce) {
    std::vector<float> seen;
    int completions = 0;
    // Lies outside the tween's range of 0.1 to 0.7, so a completion that never ran cannot pass for
    // one that did.
    float valueAtCompletion = -1.0f;
    // In floats 0.7 + (0.1 - 0.7) x 1 is not 0.1: the end must be set, not computed.
    tweens.Value(nullptr, 0.7f, 0.1f, 0.3f).OnUpdate([&](float v) { seen.push_back(v); }).OnComplete([&] {
        ++completions;
        // back() on an empty vector is undefined, so this line itself depends on an update having
        // come before the completion.
        valueAtCompletion = seen.back();
    });
    // Twelve frames more than the tween needs, so a late update or a second completion would show
    // up in the counts.
    StepFrames(30);
    // Fatal on purpose: seen[8] and back() below index into the vector.
    ASSERT_EQ(seen.size(), 18u) << "0.3 s at 60 frames a second is 18 frames, float sums or not";
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_LT(seen[i], seen[i - 1]);
    // Index 8 is the ninth frame: 9/60 = 0.15 s is half of 0.3 s, and 0.7 + (0.1 - 0.7) x 0.5 =
    // 0.4.
    EXPECT_NEAR(seen[8], 0.4f, 1e-5);
    EXPECT_EQ(seen.back(), 0.1f);
    EXPECT_EQ(valueAtCompletion, 0.1f) << "the completion runs after the final update";
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.LiveCount(), 0);
}

TEST_F(TweenEngineTest, EasingShapesTheValue) {
    // The death slow-down: playSpeed 1 -> 0 over 2 s, easeInQuad, reads 0.75 after 1 s.
    float playSpeed = 1.0f;
    // InQuad squares the progress: 1 s of 2 s is 0.5, squared 0.25, and 1 + (0 - 1) x 0.25 = 0.75.
    // A linear tween would read 0.5 there.
    tweens.Value(nullptr, 1.0f, 0.0f, 2.0f).SetEase(Ease::InQuad).OnUpdate([&](float v) { playSpeed = v; });
    Step(1.0f);
    EXPECT_NEAR(playSpeed, 0.75f, 1e-6);
    Step(1.0f);
    EXPECT_EQ(playSpeed, 0.0f);
}

TEST_F(TweenEngineTest, DelayLeavesTheTargetAloneAndTheStartIsReadWhenItEnds) {
    node.SetLocalScale(glm::vec3(2.0f));
    int updates = 0;
    tweens.Scale(&node, glm::vec3(1.0f), 1.0f).SetDelay(0.3f).OnUpdate([&] { ++updates; });
    Step(0.2f);
    EXPECT_EQ(node.LocalScale(), glm::vec3(2.0f));
    // The update callback keeps silent during the delay too, so callers cannot use it to follow
    // the wait.
    EXPECT_EQ(updates, 0);
    // Changed while the tween waits: the tween starts from here ("scale to 1" from whatever it is).
    node.SetLocalScale(glm::vec3(0.0f));
    Step(0.2f);  // 0.1 s past the delay: the overshoot is not lost
    // 0.4 s less the delay of 0.3 s leaves a tenth of the 1 s tween: 0 + (1 - 0) x 0.1. Had the
    // start been read when the tween was made, it would be 2 + (1 - 2) x 0.1 = 1.9.
    EXPECT_NEAR(node.LocalScale().x, 0.1f, 1e-5);
    EXPECT_EQ(updates, 1);
    Step(0.9f);
    EXPECT_EQ(node.LocalScale(), glm::vec3(1.0f)) << "0.1 + 0.9 is the whole second, give or take rounding";
}

TEST_F(TweenEngineTest, StartsFromTheCurrentValueUnlessGivenOne) {
    node.SetLocalPosition(glm::vec3(1.0f, 2.0f, 3.0f));
    // Half way, x has risen from 1 to 2 and z has fallen from 3 to 2, so both directions are
    // covered by one tween.
    tweens.MoveLocal(&node, glm::vec3(3.0f, 2.0f, 1.0f), 1.0f);
    Step(0.5f);
    EXPECT_NEAR(node.LocalPosition().x, 2.0f, 1e-6);
    EXPECT_NEAR(node.LocalPosition().z, 2.0f, 1e-6);

    Node other("Other");
    other.SetLocalScale(glm::vec3(5.0f));
    // SetFrom wins over the current scale: a quarter of the way from 0 to 1 is 0.25, while
    // starting from 5 would give 5 - 4 x 0.25 = 4.
    tweens.Scale(&other, glm::vec3(1.0f), 1.0f).SetFrom(glm::vec3(0.0f));
    Step(0.25f);
    EXPECT_NEAR(other.LocalScale().y, 0.25f, 1e-6);
}

// ---- loops ----

struct LoopCase {
    const char* name;
    bool pingPong;
    // Plays for a restart loop, round trips for a ping-pong, or kTweenEndless. A round trip lasts
    // two durations, so two restart plays and one round trip both take 8 steps.
    int count;
    Ease ease;
    // Value after each step of 0.25 s (duration 1 s, from 0 to 1); completion at `completesAtStep`.
    std::vector<float> values;
    int completesAtStep;  // -1: never within the samples
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LoopCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const LoopCase& c, std::ostream* out) {
    *out << c.name;
}

// The fixture already derives from testing::Test, so only the parameter interface is mixed in;
// TestWithParam would bring in a second Test base.
class TweenLoopTest : public TweenEngineTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, ValuesAndCountFollowTheLoop) {
    const LoopCase& c = GetParam();
    float value = -1.0f;
    int completedAt = -1;
    // Declared outside the loop because the completion reads it by reference. The callback runs
    // inside Step, so it records the number of the step in progress.
    int step = 0;
    auto builder =
        tweens.Value(nullptr, 0.0f, 1.0f, 1.0f).SetEase(c.ease).OnUpdate([&](float v) { value = v; });
    // The builder is kept in a variable and goes on configuring a tween that is already in the
    // engine; all of this happens before the first step.
    builder.OnComplete([&] { completedAt = step; });
    if (c.pingPong) {
        builder.SetLoopPingPong(c.count);
    } else {
        builder.SetLoopRestart(c.count);
    }
    // Counts from 1 so that step x 0.25 is the time elapsed, which is why the samples are read at
    // step - 1.
    for (step = 1; step <= static_cast<int>(c.values.size()); ++step) {
        Step(0.25f);
        // At the seam between two restart plays the sample belongs to the next play: RestartTwice
        // reads 0 after step 4, but 1 after step 8, where no play follows.
        EXPECT_NEAR(value, c.values[step - 1], 1e-5) << "after " << step * 0.25f << " s";
    }
    EXPECT_EQ(completedAt, c.completesAtStep);
    // A tween that has completed must also have given up its handle, and an endless one must still
    // hold it after the last sample.
    EXPECT_EQ(tweens.IsRunning(builder.Id()), c.completesAtStep < 0);
}

// Restart N: N plays, each from the start. Ping-pong N: N round trips, ending on the start; the
// way back plays the curve backwards (easeOutCubic(0.75) = 0.984375 going back at 1.25 s).
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    ::testing::Values(
        LoopCase{
            "RestartTwice", false, 2, Ease::Linear, {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}, 8},
        LoopCase{"RestartEndless",
                 false,
                 kTweenEndless,
                 Ease::Linear,
                 {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 0.0f, 0.25f},
                 -1},
        LoopCase{
            "PingPongOnce", true, 1, Ease::Linear, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f}, 8},
        LoopCase{"PingPongThrice",
                 true,
                 3,
                 Ease::Linear,
                 {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f,
                  0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f},
                 24},
        LoopCase{"PingPongEndless",
                 true,
                 kTweenEndless,
                 Ease::Linear,
                 {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f},
                 -1},
        LoopCase{"PingPongBackwardsCurve",
                 true,
                 1,
                 Ease::OutCubic,
                 {0.578125f, 0.875f, 0.984375f, 1.0f, 0.984375f, 0.875f, 0.578125f, 0.0f},
                 8},
        LoopCase{"ShakeRestartsEndAtStart",
                 false,
                 2,
                 Ease::Shake,
                 {EaseShake(0.25f), EaseShake(0.5f), EaseShake(0.75f), 0.0f, EaseShake(0.25f),
                  EaseShake(0.5f), EaseShake(0.75f), 0.0f},
                 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenEngineTest, LongFramesCarryAcrossSeveralLegs) {
    float value = -1.0f;
    tweens.Value(nullptr, 0.0f, 1.0f, 1.0f).SetLoopPingPong().OnUpdate([&](float v) { value = v; });
    Step(2.5f);  // there, back, and half way there again
    EXPECT_NEAR(value, 0.5f, 1e-6);
    // 3.75 s in all: three whole legs and 0.75 of the fourth, which runs backwards, so 1 - 0.75 =
    // 0.25.
    Step(1.25f);  // on to the far end and three quarters of the way back
    EXPECT_NEAR(value, 0.25f, 1e-6);

    int completions = 0;
    // Three plays last 0.3 s, far less than the step below. The ping-pong above is still live and
    // takes that step as well, but its value is no longer checked.
    tweens.Value(nullptr, 0.0f, 1.0f, 0.1f).SetLoopRestart(3).OnComplete([&] { ++completions; });
    Step(10.0f);  // all three plays in one frame: one completion
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenEngineTest, LoopCountsBelowOneWarnAndPlayOnce) {
    // Must exist before the tween is built: the warning is expected while the loop is being set
    // up, before any update has run.
    LogCapture log;
    int completions = 0;
    tweens.Value(nullptr, 0.0f, 1.0f, 1.0f).SetLoopPingPong(0).OnComplete([&] { ++completions; });
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "loop count of 0"));
    Step(1.0f);
    EXPECT_EQ(completions, 0);  // one round trip takes 2 s
    Step(1.0f);
    EXPECT_EQ(completions, 1);
}

// ---- clocks ----

TEST_F(TweenEngineTest, UnscaledTweensRunWhileGameTimeIsStopped) {
    float unscaled = 0.0f;
    float game = 0.0f;
    tweens.Value(nullptr, 0.0f, 1.0f, 1.0f).SetUnscaled().OnUpdate([&](float v) { unscaled = v; });
    tweens.Value(nullptr, 0.0f, 1.0f, 1.0f).OnUpdate([&](float v) { game = v; });
    // Adds 10 so that the last writer of `game` can be told apart: after 0.5 s the plain tween
    // gives 0.5, and this one, 0.4 s past its delay, gives 10.4.
    tweens.Value(nullptr, 0.0f, 1.0f, 1.0f).SetDelay(0.1f).OnUpdate([&](float v) { game = v + 10.0f; });
    for (int i = 0; i < 30; ++i)
        tweens.Update(0.0f, kTweenFrame);  // time scale 0: paused
    EXPECT_NEAR(unscaled, 0.5f, 1e-5);
    EXPECT_EQ(game, 0.0f) << "a game-time tween (or its delay) must not move at time scale 0";
    // The clocks swap roles: half a second of game time and no real time, so now the unscaled
    // tween must hold still at 0.5.
    tweens.Update(0.5f, 0.0f);
    EXPECT_NEAR(game, 10.4f, 1e-5);  // the last started ran last this frame
    EXPECT_NEAR(unscaled, 0.5f, 1e-5);
}

// ---- cancelling ----

TEST_F(TweenEngineTest, CancelByHandleStopsItAndItsCompletionNeverRuns) {
    int completions = 0;
    const int id = tweens.Scale(&node, glm::vec3(3.0f), 1.0f).OnComplete([&] { ++completions; }).Id();
    Step(0.5f);
    // Kept as read, not computed, so the later comparison can be exact.
    const glm::vec3 halfway = node.LocalScale();
    EXPECT_TRUE(tweens.IsRunning(id));
    EXPECT_TRUE(tweens.Cancel(id));
    EXPECT_FALSE(tweens.Cancel(id)) << "a second cancel finds nothing";
    EXPECT_FALSE(tweens.IsRunning(id));
    // Twice the time the tween had left, so one that was still alive would have reached 3 and
    // completed.
    Step(1.0f);
    EXPECT_EQ(node.LocalScale(), halfway) << "stops where it is";
    EXPECT_EQ(completions, 0);
    // 0 is what a tween that failed to start returns, -1 is out of range, and id + 1000 has not
    // been given out.
    for (int bad : {0, -1, id + 1000})
        EXPECT_FALSE(tweens.Cancel(bad)) << bad;
}

TEST_F(TweenEngineTest, CancelByOwnerEndsItsTweensAndTweensOnThatNodeOnly) {
    // Only its address is used: an owner is a pointer to compare, not an object the tween reads
    // from.
    int owner = 0;
    int completions = 0;
    Node other("Other");
    tweens.Value(&owner, 0.0f, 1.0f, 1.0f).OnComplete([&] { ++completions; });
    tweens.Color(&owner, glm::vec4(0.0f), glm::vec4(1.0f), 1.0f).OnComplete([&] { ++completions; });
    // Owned by someone else but writing to `node`: destroying the node must end it too.
    tweens.Scale(&node, glm::vec3(2.0f), 1.0f).SetOwner(&owner);
    tweens.Move(&node, glm::vec3(1.0f), 1.0f).SetOwner(&other).OnComplete([&] { ++completions; });
    const int survivor = tweens.Rotate(&other, glm::vec3(0, 0, 90), 1.0f).Id();
    EXPECT_TRUE(tweens.IsTweening(&owner));
    EXPECT_TRUE(tweens.IsTweening(&node));

    // Ends three tweens: the value, the colour, and the scale that SetOwner handed to this owner.
    // The move and the rotation stay.
    tweens.CancelOwner(&owner);
    EXPECT_FALSE(tweens.IsTweening(&owner));
    EXPECT_TRUE(tweens.IsTweening(&node)) << "the move is owned by `other`";
    // Finds the move by the node it writes to, although `other` owns it, and so leaves the
    // rotation as the one live tween.
    tweens.CancelOwner(&node);
    EXPECT_FALSE(tweens.IsTweening(&node));
    EXPECT_EQ(tweens.LiveCount(), 1);
    tweens.CancelOwner(nullptr);  // ownerless tweens are not "owned by null"
    Step(2.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tweens.IsRunning(survivor));
    EXPECT_EQ(other.LocalEulerAngles(), glm::vec3(0, 0, 90));
}

TEST_F(TweenEngineTest, CancellingFromInsideCallbacksIsSafe) {
    std::vector<std::string> journal;
    // Set only when the chain below returns its handle. The callback holds a reference and first
    // runs in Step, by which time the value is there.
    int self = 0;
    // Cancels itself from its own update: no completion.
    self = tweens.Value(nullptr, 0.0f, 1.0f, 0.5f)
               .OnUpdate([&] {
                   journal.push_back("self update");
                   tweens.Cancel(self);
               })
               .OnComplete([&] { journal.push_back("self complete"); })
               .Id();
    // Ends this frame and cancels the next one, which would also end this frame.
    int victim = 0;
    // Started before the victim and the node's tween, so its completion runs while both are still
    // waiting for their turn in the same frame.
    tweens.Value(nullptr, 0.0f, 1.0f, 0.5f).OnComplete([&] {
        journal.push_back("killer complete");
        EXPECT_TRUE(tweens.Cancel(victim));
        tweens.CancelOwner(&node);  // and everything on the node, from inside the loop
    });
    victim = tweens.Value(nullptr, 0.0f, 1.0f, 0.5f)
                 .OnComplete([&] { journal.push_back("victim complete"); })
                 .Id();
    tweens.Scale(&node, glm::vec3(4.0f), 0.5f).OnComplete([&] { journal.push_back("node complete"); });
    Step(0.5f);
    // A second step would expose a cancelled tween that was still being updated, or a completion
    // held over to the next frame.
    Step(0.5f);
    // "self complete" is missing although that tween reached its full 0.5 s in the very update
    // that cancelled it.
    EXPECT_EQ(journal, (std::vector<std::string>{"self update", "killer complete"}));
    EXPECT_EQ(node.LocalScale(), glm::vec3(1.0f)) << "cancelled before it moved";
    EXPECT_EQ(tweens.LiveCount(), 0);
}

TEST_F(TweenEngineTest, CompletionsRunInStartOrderAfterTheirValues) {
    std::vector<std::string> journal;
    Node a("A");
    Node b("B");
    // Different delays and durations, all ending at 0.5 s.
    tweens.Scale(&a, glm::vec3(2.0f), 0.5f).OnUpdate([&](const glm::vec3& v) {
        EXPECT_EQ(a.LocalScale(), v) << "the value is set before the update callback";
    });
    tweens.Value(nullptr, 0.0f, 1.0f, 0.2f).SetDelay(0.3f).OnComplete([&] { journal.push_back("first"); });
    // 0.375 + 0.125 s ends together with the 0.3 + 0.2 s above, which leaves the order of the
    // calls as the only thing to decide who completes first.
    tweens.Scale(&b, glm::vec3(3.0f), 0.125f).SetDelay(0.375f).OnComplete([&] {
        EXPECT_EQ(b.LocalScale(), glm::vec3(3.0f));
        journal.push_back("second");
    });
    tweens.Value(nullptr, 0.0f, 1.0f, 0.5f).OnComplete([&] {
        EXPECT_EQ(a.LocalScale(), glm::vec3(2.0f)) << "tweens started earlier have ended";
        journal.push_back("third");
    });
    // 0.25 is exact in floats, so two steps make exactly 0.5 s and all four tweens end in the
    // second one.
    Step(0.25f);
    EXPECT_TRUE(journal.empty());
    Step(0.25f);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(TweenEngineTest, CompletionsMayStartTweensWhichMoveFromTheNextFrame) {
    // The coin's hop: up, and when that is done, down (each from where the last one left it).
    node.SetLocalPosition(glm::vec3(0.0f));
    int legs = 0;
    // The second hop is started inside the completion of the first, while the engine is still
    // going through its tweens for this frame.
    tweens.MoveLocalAxis(&node, TweenAxis::Y, 1.5f, 0.3f).SetEase(Ease::OutQuad).OnComplete([&] {
        ++legs;
        tweens.MoveLocalAxis(&node, TweenAxis::Y, 0.5f, 0.3f).SetEase(Ease::InQuad).OnComplete([&] {
            ++legs;
        });
    });
    // Meanwhile z moves on its own tween without fighting the height.
    tweens.MoveLocalAxis(&node, TweenAxis::Z, -1.0f, 0.6f);
    Step(0.3f);
    EXPECT_EQ(legs, 1);
    EXPECT_EQ(node.LocalPosition().y, 1.5f) << "the new tween has not moved yet";
    Step(0.15f);
    // Half of 0.3 s squares to 0.25 with InQuad, so y has dropped a quarter of the way from 1.5 to
    // 0.5, to 1.25.
    EXPECT_NEAR(node.LocalPosition().y, 1.5f - 1.0f * 0.25f, 1e-5);
    Step(0.15f);
    EXPECT_EQ(legs, 2);
    // z took 0.3 + 0.15 + 0.15 = 0.6 s and ends in the same step as the second hop. Neither axis
    // tween may write back an old value of the other axis.
    EXPECT_EQ(node.LocalPosition(), glm::vec3(0.0f, 0.5f, -1.0f));
}

TEST_F(TweenEngineTest, ManyTweensStartedFromACallbackWhileThePoolGrows) {
    // Room for four records against 300 starts in a single callback, so the pool has to grow while
    // the update loop is running over it.
    TweenEngine small(4);
    LogCapture log;
    int completions = 0;
    small.Value(nullptr, 0.0f, 1.0f, 0.1f).OnComplete([&] {
        // More than the pool holds, from inside the update loop: records must not move.
        for (int i = 0; i < 300; ++i)
            small.Value(nullptr, 0.0f, 1.0f, 0.1f).OnComplete([&completions, i, &small] {
                // `i` is captured by value because the loop that counted it is long over when this
                // runs.
                ++completions;
                if (i % 2 == 0)
                    small.Value(nullptr, 0.0f, 1.0f, 0.1f).OnComplete([&completions] { ++completions; });
            });
    });
    // Ends the first tween, whose completion starts 300 more. They wait for the next update, so
    // all are live afterwards.
    small.Update(0.1f, 0.1f);
    EXPECT_EQ(small.LiveCount(), 300);
    small.Update(0.1f, 0.1f);
    // The update before ended the 300 and started one more for each even i, 150 in all; this one
    // ends those, and 300 + 150 = 450.
    small.Update(0.1f, 0.1f);
    EXPECT_EQ(completions, 450);
    EXPECT_EQ(small.LiveCount(), 0);
    // The first tween still holds its record while its completion starts the 300, hence 301 at the
    // peak.
    EXPECT_GE(small.Capacity(), 301);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "growing says so once";
    EXPECT_TRUE(log.Contains("pool grows"));
}

TEST_F(TweenEngineTest, NestedUpdateFromACallbackIsRefused) {
    LogCapture log;
    int updates = 0;
    // If the inner update were accepted it would call this callback again, and `updates` would go
    // past 1.
    tweens.Value(nullptr, 0.0f, 1.0f, 1.0f).OnUpdate([&] {
        ++updates;
        tweens.Update(0.1f, 0.1f);
    });
    Step(0.1f);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inside a tween callback"));
}

// ---- handles ----

TEST_F(TweenEngineTest, HandlesAreNeverZeroAndNotReusedWhenRecordsAre) {
    std::set<int> ids;
    for (int i = 0; i < 2000; ++i) {
        const int id = tweens.Value(nullptr, 0.0f, 1.0f, 0.0f).Id();
        EXPECT_GT(id, 0);
        ids.insert(id);
        Step(kTweenFrame);  // ends at once, so its record is reused by the next one
    }
    // A set drops duplicates, so 2000 entries mean that no handle came up twice.
    EXPECT_EQ(ids.size(), 2000u);
    // One tween is live at a time, so the pool has no need to grow, however many are started one
    // after another.
    EXPECT_LE(tweens.Capacity(), TweenEngine::kDefaultCapacity);
}

TEST_F(TweenEngineTest, HandlesWrapRoundToOneAndStillFindTheirTween) {
    // Skipping 0x7FFFFFFD handles leaves 0x7FFFFFFE as the next, so three tweens are enough to
    // cross the wrap.
    tweens.SkipHandlesForTesting(0x7FFFFFFFull - 2);  // the next handle is the second-largest
    const int a = tweens.Value(nullptr, 0.0f, 1.0f, 1.0f).Id();
    const int b = tweens.Value(nullptr, 0.0f, 1.0f, 1.0f).Id();
    const int c = tweens.Value(nullptr, 0.0f, 1.0f, 1.0f).Id();
    EXPECT_EQ(a, 0x7FFFFFFE);
    EXPECT_EQ(b, 0x7FFFFFFF);
    // The count passes over 0, which stands for "no tween", and over the negative numbers that a
    // signed int would wrap to.
    EXPECT_EQ(c, 1);
    EXPECT_TRUE(tweens.Cancel(b));
    EXPECT_TRUE(tweens.IsRunning(a));
    EXPECT_TRUE(tweens.IsRunning(c));
    EXPECT_TRUE(tweens.Cancel(c));
    // 2 would be the next handle out; nothing holds it yet, so it must not match a live tween.
    EXPECT_FALSE(tweens.IsRunning(2));
}

// ---- odd input ----

TEST_F(TweenEngineTest, ZeroAndBadDurationsJumpToTheEnd) {
    LogCapture log;
    int completions = 0;
    tweens.Scale(&node, glm::vec3(0.5f), 0.0f).OnComplete([&] { ++completions; });
    // A negative length together with an endless loop: one frame would hold no end of plays, so
    // the engine has to finish it instead of counting them.
    tweens.Value(nullptr, 0.0f, 1.0f, -1.0f).SetLoopRestart().OnComplete([&] { ++completions; });
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is not a length of time"));
    EXPECT_EQ(node.LocalScale(), glm::vec3(1.0f)) << "nothing moves before the first update";
    Step(kTweenFrame);
    EXPECT_EQ(node.LocalScale(), glm::vec3(0.5f));
    EXPECT_EQ(completions, 2) << "an endless loop of no length ends rather than spinning";
}

TEST_F(TweenEngineTest, NoNodeMeansNoTweenAndAClearMessage) {
    LogCapture log;
    int completions = 0;
    // The chain goes on after the failed start, so the setters must accept calls on a builder that
    // has no tween behind it.
    auto builder =
        tweens.Scale(nullptr, glm::vec3(1.0f), 0.3f).SetDelay(0.1f).OnComplete([&] { ++completions; });
    EXPECT_EQ(builder.Id(), 0);
    EXPECT_FALSE(builder.IsValid());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Tween Scale: no node was given"));
    // Longer than the delay and duration together, 0.4 s, so a tween that had started after all
    // would have completed.
    Step(1.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.LiveCount(), 0);
}

TEST_F(TweenEngineTest, WorldMoveAndAxisTweensOnAParentedNode) {
    Node parent("Parent");
    Node* child = parent.CreateChild("Child");
    parent.SetLocalPosition(glm::vec3(10.0f, 0.0f, 0.0f));
    parent.SetLocalScale(glm::vec3(2.0f));
    tweens.Move(child, glm::vec3(14.0f, 2.0f, 0.0f), 1.0f);
    Step(1.0f);
    EXPECT_NEAR(child->Position().x, 14.0f, 1e-5);
    EXPECT_NEAR(child->Position().y, 2.0f, 1e-5);
    // World x 14 is 4 from the parent at 10, and the parent's scale of 2 halves that to a local 2.
    EXPECT_NEAR(child->LocalPosition().x, 2.0f, 1e-5);
    // The shake of the shop icon: about the screen axis towards -10 from -0.01, 6 plays, back at rest.
    child->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, 5.0f));
    int done = 0;
    tweens.RotateAxis(child, TweenAxis::Z, -10.0f, 0.3f)
        .SetFrom(-0.01f)
        .SetEase(Ease::Shake)
        .SetLoopRestart(6)
        .SetUnscaled()
        .OnComplete([&] { ++done; });
    // Five and a half plays of 0.3 s, on the real clock only. The 0.15 s that follow finish the
    // sixth.
    tweens.Update(0.0f, 0.3f * 5.5f);
    EXPECT_EQ(done, 0);
    tweens.Update(0.0f, 0.15f);
    EXPECT_EQ(done, 1);
    // Shake comes back to 0 at the end of a play, so the angle rests on the given start, not on
    // the target of -10 or the 5 it had before.
    EXPECT_EQ(child->LocalEulerAngles(), glm::vec3(0.0f, 0.0f, -0.01f));
}

// ---- memory ----

TEST_F(TweenEngineTest, TenThousandTweensAfterWarmUpAllocateNothing) {
#if defined(RT_NO_POOLS) && RT_NO_POOLS
    GTEST_SKIP() << "pooling is off in this build";
#endif
    // Made before counting starts and shared by all the tweens through the modulo below, so the
    // nodes add nothing to the count.
    std::vector<Node> nodes(64);
    struct Counts {
        int updates = 0;
        int completions = 0;
    } counts;
    auto startBatch = [&](int batch) {
        for (int i = 0; i < 1000; ++i) {
            Node* target = &nodes[static_cast<std::size_t>(i) % nodes.size()];
            glm::vec4 tint(0.1f * static_cast<float>(i % 10), 0.2f, 0.3f, 1.0f);
            // Four kinds in turn, so that value, colour, whole-vector and single-axis tweens, with
            // a loop and a delay among them, share the pool.
            switch (i % 4) {
                case 0:
                    tweens.Value(this, 0.0f, 1.0f, 0.05f)
                        .SetEase(Ease::OutBack)
                        .OnUpdate([&counts](float) { ++counts.updates; })
                        .OnComplete([&counts] { ++counts.completions; });
                    break;
                case 1:
                    // The update callback here also captures a vec4, a larger closure than the
                    // others, and it must not allocate either.
                    tweens.Color(this, tint, glm::vec4(1.0f), 0.05f)
                        .OnUpdate(
                            [&counts, tint](const glm::vec4& c) { counts.updates += c.a >= tint.a ? 1 : 0; })
                        .OnComplete([&counts] { ++counts.completions; });
                    break;
                case 2:
                    tweens.Scale(target, glm::vec3(1.1f), 0.05f).SetLoopPingPong(1).OnComplete([&counts] {
                        ++counts.completions;
                    });
                    break;
                default:
                    tweens.MoveLocalAxis(target, TweenAxis::Y, static_cast<float>(batch), 0.05f)
                        .SetDelay(0.02f)
                        .OnComplete([&counts] { ++counts.completions; });
                    break;
            }
        }
        // Twelve frames are 0.2 s. The longest tween, the round trip of 2 x 0.05 s, needs half of
        // that, so each batch is over before the next starts.
        for (int frame = 0; frame < 12; ++frame)
            Step(kTweenFrame);
    };
    startBatch(0);  // warm-up: the pool and every vector reach their working size
    ASSERT_EQ(counts.completions, 1000);
    test::AllocationCounter counter;
    counter.Start();
    for (int batch = 1; batch <= 10; ++batch)
        startBatch(batch);
    // Stopped before the checks below, which may allocate on their own account.
    counter.Stop();
    // Eleven batches of 1000, the warm-up included.
    EXPECT_EQ(counts.completions, 11000);
    EXPECT_GT(counts.updates, 0);
    EXPECT_EQ(counter.Count(), 0) << counter.Bytes() << " bytes were allocated while tweening";
}

}  // namespace
}  // namespace rt
