// The state cycle of the game, driven frame by frame (60 frames a second, headless).
#include <gtest/gtest.h>

#include "flow/KZGameManager.h"
#include "flow/KZPlayManager.h"
#include "platform/input/Input.h"
#include "support/EngineFixture.h"

namespace {

// Runs the game and play managers on a headless engine and checks which state they are in after a
// measured number of frames. ReachHome and ReachPlay bring a test to its starting state through
// the same calls and waits as a real run, ReachPlay building on ReachHome. Most states leave by a
// timer, so the waits add up the durations passed on the way and end just before or just after a
// change.
class GameFlowTest : public rt::test::EngineFixture {
protected:
    GameFlowTest() {
        game = Make<KZGameManager>("Game Manager");
        play = Make<KZPlayManager>("Play Manager");
    }

    // Seconds of game time, as whole frames.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
    KZGameState State() const { return game->currGameState; }
    void PressBack() {
        // Clears the key events of the frame before. The second call does the same after the step,
        // so that one press is not acted on twice.
        rt::Input::Current().BeginFrame();
        rt::Input::Current().PressKey(rt::Key::Escape);
        rt::Input::Current().ReleaseKey(rt::Key::Escape);
        engine.Step();  // the key counts as released in this frame
        rt::Input::Current().BeginFrame();
    }
    void ReachHome() {
        game->Create();
        // Create does the first of the six steps itself and the frames do the rest; the splash may
        // only finish after that.
        Step(6);
        game->FinishStartSplashPanel();
        StepSeconds(0.3);
        ASSERT_EQ(State(), KZGameState::Home);
    }
    void ReachPlay() {
        ReachHome();
        game->StartHomeEndState();
        // 0.3 s of HomeEnd and 2 s of PlayBegin, 138 frames in all.
        StepSeconds(2.3);
        ASSERT_EQ(State(), KZGameState::Play);
    }

    KZGameManager* game;
    KZPlayManager* play;
};

TEST_F(GameFlowTest, StartUpTakesSixFramesAndWaitsForTheSplash) {
    game->Create();
    EXPECT_EQ(game->createStepsDone, 1);
    Step(5);
    EXPECT_EQ(game->createStepsDone, 6);
    Step(100);
    EXPECT_EQ(State(), KZGameState::None) << "nothing happens until the logo has faded";
    game->FinishStartSplashPanel();
    EXPECT_EQ(State(), KZGameState::HomeBegin);
    StepSeconds(0.3);
    EXPECT_EQ(State(), KZGameState::Home);
    EXPECT_EQ(engine.GetTime().targetFrameRate, 30);
    EXPECT_EQ(engine.GetTime().vSyncCount, 2);
}

TEST_F(GameFlowTest, PlayButtonLeadsToPlayThroughTheTimedStates) {
    ReachHome();
    game->StartHomeEndState();
    EXPECT_EQ(State(), KZGameState::HomeEnd);
    StepSeconds(0.3);
    EXPECT_EQ(State(), KZGameState::PlayBegin);
    EXPECT_FLOAT_EQ(engine.GetTime().fixedDeltaTime, 0.05f);
    // Brings PlayBegin to about 1.9 of its 2 s, still too early; the 0.1 s after it crosses the
    // limit.
    StepSeconds(1.9);
    EXPECT_EQ(State(), KZGameState::PlayBegin);
    StepSeconds(0.1);
    EXPECT_EQ(State(), KZGameState::Play);
    EXPECT_EQ(engine.GetTime().targetFrameRate, 60);
    EXPECT_EQ(engine.GetTime().vSyncCount, 0);
}

TEST_F(GameFlowTest, BackKeyInPlayBeginPausesAndFreezesTheTimer) {
    ReachHome();
    game->StartHomeEndState();
    StepSeconds(0.3 + 1.0);
    ASSERT_EQ(State(), KZGameState::PlayBegin);
    PressBack();
    EXPECT_EQ(engine.GetTime().timeScale, 0.0f);
    // Far longer than the second or so PlayBegin has left, so a timer that ignored timeScale would
    // have reached Play.
    StepSeconds(5);
    EXPECT_EQ(State(), KZGameState::PlayBegin);
    PressBack();  // the back key again resumes
    EXPECT_EQ(engine.GetTime().timeScale, 1.0f);
    StepSeconds(1.0);
    EXPECT_EQ(State(), KZGameState::Play);
}

// From Home the back key asks the engine to quit; the way out of Result is followed at the end of
// the next test.
TEST_F(GameFlowTest, BackKeyQuitsFromHomeAndGoesHomeFromResult) {
    ReachHome();
    PressBack();
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(GameFlowTest, DeathSlowsDownOverTwoSecondsThenEndsThePlay) {
    ReachPlay();
    game->StartPlayDeadBeginState();
    StepSeconds(1.0);
    // A straight fall from 1 to 0 would give 0.5 at half time, so the slowdown is not linear.
    EXPECT_NEAR(play->playSpeed, 0.75f, 0.01f);
    EXPECT_EQ(State(), KZGameState::PlayDeadBegin);
    StepSeconds(1.0);
    EXPECT_EQ(play->playSpeed, 0.0f);
    EXPECT_EQ(State(), KZGameState::PlayEnd);
    StepSeconds(0.6);
    EXPECT_EQ(State(), KZGameState::Result);
    EXPECT_EQ(engine.GetTime().targetFrameRate, 15);
    PressBack();
    EXPECT_EQ(State(), KZGameState::ResultEnd);
    StepSeconds(0.3);
    EXPECT_EQ(State(), KZGameState::HomeBegin);
}

TEST_F(GameFlowTest, ReenteringAStateIsIgnoredAndAnyEntryCancelsThePendingTransition) {
    ReachHome();
    game->StartHomeEndState();
    StepSeconds(0.2);
    game->StartHomeEndState();  // ignored: the 0.3 s started at the first call
    // 0.2 + 0.1 makes the 0.3 s counted from the first call. Had the second call restarted the
    // timer, 0.2 s would remain and the state would still be HomeEnd.
    StepSeconds(0.1);
    EXPECT_EQ(State(), KZGameState::PlayBegin);
    game->StartPlayState();  // an event before the 2 s: the timed exit must not fire later
    StepSeconds(3.0);
    EXPECT_EQ(State(), KZGameState::Play);
    EXPECT_EQ(game->nextGameState, KZGameState::Play) << "the reservation's target stays, unfired";
}

TEST_F(GameFlowTest, ContinueCountsByPriceAndReturnsToPlay) {
    // Price 0 counts as a continue by reward video too, price 100 only as a continue.
    for (int price : {0, 100}) {
        ReachPlay();
        game->StartPlayDeadBeginState();
        // 2 s of slowing down, then up to 0.6 s of PlayEnd before Result.
        StepSeconds(2.6);
        ASSERT_EQ(State(), KZGameState::Result);
        game->ContinuePlayState(price);
        EXPECT_EQ(game->continueCount, 1);
        EXPECT_EQ(game->rewardVideoContinueCount, price == 0 ? 1 : 0);
        EXPECT_EQ(State(), KZGameState::ResultEnd);
        StepSeconds(0.3);
        EXPECT_EQ(State(), KZGameState::PlayBegin);
        StepSeconds(2.0);
        EXPECT_EQ(State(), KZGameState::Play);
        game->StartPlayDeadBeginState();
        StepSeconds(2.6);
        // ContinuePlayState needed no target from outside, but a plain StartResultEndState goes
        // wherever this was set, so it must come first.
        game->SetNextGameState(KZGameState::HomeBegin);
        game->StartResultEndState();
        StepSeconds(0.3);
        ASSERT_EQ(State(), KZGameState::HomeBegin);
        EXPECT_EQ(game->continueCount, 0) << "a run ends at HomeBegin";
        game->currGameState = KZGameState::None;  // start the next case from the splash again
    }
}

TEST_F(GameFlowTest, ResultEndWithoutANextStateStaysPut) {
    ReachPlay();
    game->StartPlayDeadBeginState();
    StepSeconds(2.6);
    game->StartResultEndState();  // nobody set the next state
    // Capturing after the call is early enough, as the warning only comes when the timer of
    // ResultEnd runs out.
    rt::LogCapture log;
    StepSeconds(1.0);
    EXPECT_EQ(State(), KZGameState::ResultEnd);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Warning, "This game mode, None, is not defined."));
}

TEST_F(GameFlowTest, WavesCountOnlyDuringPlay) {
    ReachPlay();
    play->StartPlayWaveEndMode();
    EXPECT_EQ(play->wave, 2);
    game->StartPlayDeadBeginState();
    // The state is PlayDeadBegin by now, so the call changes nothing and the wave stays at 2.
    play->StartPlayWaveEndMode();
    EXPECT_EQ(play->wave, 2);
    StepSeconds(2.6);
    game->SetNextGameState(KZGameState::HomeBegin);
    game->StartResultEndState();
    StepSeconds(0.3);
    // Reaching HomeBegin puts the count back to 1 for the next run.
    EXPECT_EQ(play->wave, 1);
}

}  // namespace
