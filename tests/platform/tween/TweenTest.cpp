/*
 * Tries the static Tween calls against a running engine, whose frame loop advances the tweens, and
 * once with no engine at all. Step counts frames here, not seconds, so 18 means 0.3 s. Nodes are
 * created under the engine's root, which lets the tests destroy them in mid-tween, from outside or
 * from another tween's completion, and check that nothing is written or called afterwards.
 */
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/tween/TweenEngine.h"
#include "support/EngineFixture.h"

namespace rt {
namespace {

// The façade on a running headless engine: 1/60 s frames, tweens updated by the frame loop.
class TweenTest : public test::EngineFixture {};

TEST_F(TweenTest, PopInWithDelayOnTheFrameLoop) {
    Node* button = engine.Root().CreateChild("Play Btn");
    button->SetLocalScale(glm::vec3(0.0f));
    int shown = 0;
    const int id = Tween::Scale(button, glm::vec3(1.0f), 0.3f)
                       .SetDelay(0.3f)
                       .SetEase(Ease::OutBack)
                       .OnComplete([&] { ++shown; })
                       .Id();
    EXPECT_NE(id, 0);
    // 18 frames of 1/60 s are 0.3 s, after which the scale must still be what it was.
    Step(18);  // the delay
    EXPECT_EQ(button->LocalScale(), glm::vec3(0.0f));
    Step(9);
    // Half of the duration has passed. A linear tween would be at 0.5, and the ease-out has to be
    // ahead of that.
    EXPECT_GT(button->LocalScale().x, 0.5f);
    EXPECT_TRUE(Tween::IsRunning(id));
    Step(9);
    EXPECT_EQ(button->LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(Tween::IsTweening(button));
}

// Reduced motion: a pop-in that overshoots (or a bouncing value) lasting as long and bouncing as
// much as ever.
TEST_F(TweenTest, ReducedMotionMakesPopInsShortAndNeverOvershooting) {
    // A static setting, not tied to this engine, so it has to be switched back below or later
    // tests would run under it.
    TweenEngine::SetReducedMotion(true);
    Node* button = engine.Root().CreateChild("Play Btn");
    button->SetLocalScale(glm::vec3(0.0f));
    float bounce = 0.0f;
    float most = 0.0f;
    Tween::Value(nullptr, 0.0f, 1.0f, 0.6f).SetEase(Ease::OutElastic).OnUpdate([&](float v) {
        bounce = v;
        most = std::max(most, v);
    });
    const int id = Tween::Scale(button, glm::vec3(1.0f), 1.0f).SetEase(Ease::OutElastic).Id();
    float largest = 0.0f;
    // Nine frames are 0.15 s, while the tween asked for 1 s. The largest scale is tracked on each
    // frame because an overshoot would be gone by the end.
    for (int frame = 0; frame < 9; ++frame) {
        Step(1);
        largest = std::max(largest, button->LocalScale().x);
    }
    // The value tween is still running at this point, and the checks after the next 30 frames
    // require it to stay free of bounces even so.
    TweenEngine::SetReducedMotion(false);
    EXPECT_FALSE(Tween::IsRunning(id)) << "over within 0.15 s";
    EXPECT_EQ(button->LocalScale(), glm::vec3(1.0f));
    EXPECT_LE(largest, 1.0f) << "no overshoot";
    // 9 + 30 frames make 0.65 s, just past the 0.6 s of the value tween.
    Step(30);
    EXPECT_EQ(bounce, 1.0f);
    EXPECT_LE(most, 1.0f) << "a value keeps its length but no longer bounces";
}

TEST_F(TweenTest, PausedGameStopsGameTweensButNotUnscaledFades) {
    float alpha = 0.0f;
    float playSpeed = 1.0f;
    Node* panel = engine.Root().CreateChild("Pause Panel");
    Tween::Value(panel, 0.0f, 1.0f, 0.3f).SetUnscaled().OnUpdate([&](float v) { alpha = v; });
    Tween::Value(nullptr, 1.0f, 0.0f, 2.0f).SetEase(Ease::InQuad).OnUpdate([&](float v) { playSpeed = v; });
    // Set before the first frame, so the game tween gets no time at all and its callback has
    // written nothing but the start value, if anything.
    engine.GetTime().timeScale = 0.0f;
    Step(18);
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_EQ(playSpeed, 1.0f);
    engine.GetTime().timeScale = 1.0f;
    Step(60);
    // 60 frames are 1 s of the 2 s: 1 - 0.5 x 0.5 = 0.75. The tolerance leaves room for sixty
    // rounded frame times.
    EXPECT_NEAR(playSpeed, 0.75f, 1e-4);
}

TEST_F(TweenTest, DestroyingANodeCancelsItsTweens) {
    Node* coin = engine.Root().CreateChild("Coin");
    int completions = 0;
    Tween::MoveY(coin, 1.0f, 0.3f).OnComplete([&] { ++completions; });
    Tween::Scale(coin, glm::vec3(2.0f), 0.8f).SetEase(Ease::OutBack).OnComplete([&] { ++completions; });
    // A fade owned by the coin's node but writing nowhere.
    Tween::Value(coin, 0.0f, 1.0f, 0.3f).OnComplete([&] { ++completions; });
    // Three frames are 0.05 s, so all three tweens are still under way when the node goes.
    Step(3);
    EXPECT_TRUE(Tween::IsTweening(coin));
    coin->Destroy();
    // Checked before another frame runs: the tweens must end within Destroy itself, not at the
    // next update.
    EXPECT_EQ(engine.Tweens().LiveCount(), 0);
    Step(60);  // the address sanitizer would see a write to the freed node here
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, ACompletionMayDestroyTheNodeOfOtherTweensEndingThatFrame) {
    Node* label = engine.Root().CreateChild("Gain Label");
    int later = 0;
    // Started before the scale, so its completion comes first and removes the node while the scale
    // is about to end in the same frame.
    Tween::Value(nullptr, 0.0f, 1.0f, 0.1f).OnComplete([label] { label->Destroy(); });
    Tween::Scale(label, glm::vec3(2.0f), 0.1f).OnComplete([&] { ++later; });
    Step(12);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(engine.Tweens().LiveCount(), 0);
}

TEST_F(TweenTest, CancelOwnerEndsOwnedValueTweens) {
    int owner = 0;
    int completions = 0;
    const int id = Tween::Color(&owner, glm::vec4(1, 0, 0, 1), glm::vec4(0, 0, 1, 1), 1.0f)
                       .OnComplete([&] { ++completions; })
                       .Id();
    EXPECT_TRUE(Tween::IsTweening(&owner));
    Tween::CancelOwner(&owner);
    EXPECT_FALSE(Tween::IsRunning(id));
    // The handle went with the tween, so cancelling it again finds nothing.
    EXPECT_FALSE(Tween::Cancel(id));
    Step(90);
    EXPECT_EQ(completions, 0);
}

TEST(TweenWithoutEngineTest, NothingStartsAndAnErrorSaysWhy) {
    // Guards the premise: an engine left current by another test would make the checks below
    // meaningless.
    ASSERT_EQ(Engine::Current(), nullptr);
    LogCapture log;
    Node node("Lonely");
    int completions = 0;
    auto builder = Tween::Scale(&node, glm::vec3(2.0f), 0.3f).OnComplete([&] { ++completions; });
    EXPECT_EQ(builder.Id(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Tween Scale: no engine is running"));
    EXPECT_FALSE(Tween::Cancel(builder.Id()));
    EXPECT_FALSE(Tween::IsTweening(&node));
    Tween::CancelOwner(&node);
    // The one error comes from Scale; Cancel, IsTweening and CancelOwner have added none.
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "asking and cancelling without an engine is not an error";
}

}  // namespace
}  // namespace rt
