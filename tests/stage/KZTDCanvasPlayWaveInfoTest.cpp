// The wave banner: 2 s in from the right, 1 s out to the left, then the wave begins; a banner
// that ends after the cube died begins nothing.
#include <gtest/gtest.h>

#include "HudFixture.h"

namespace hud_test {
namespace {

class WaveBannerTest : public HudFixture {
protected:
    void SetUp() override {
        Build();
        game->currGameState = KZGameState::PlayBegin;
    }
};

TEST_F(WaveBannerTest, SlidesInRestsSlidesOutThenBeginsTheWave) {
    canvas->StartPlayBeginState();
    EXPECT_EQ(TextOf("Play Panel/Wave Info/Stand Up Text"), "WAVE 1");
    EXPECT_EQ(TextOf("Play Panel/Wave Info/Shadow Text"), "WAVE 1");
    EXPECT_EQ(BannerX(), 500.0f);
    EXPECT_EQ(BannerAlpha(), 0.0f);

    StepSeconds(0.25);  // easeOutQuart: v = 0.41 after an eighth of the time, so already opaque
    EXPECT_NEAR(BannerX(), 417.0f, 3.0f);
    EXPECT_EQ(BannerAlpha(), 1.0f);
    StepSeconds(1.75);
    EXPECT_EQ(BannerX(), 300.0f);
    EXPECT_EQ(BannerAlpha(), 1.0f);
    game->currGameState = KZGameState::Play;  // PlayBegin lasts 2 s

    StepSeconds(0.5);  // easeInQuad out: v = 0.25, x = 250, still opaque
    EXPECT_NEAR(BannerX(), 250.0f, 3.0f);
    EXPECT_EQ(BannerAlpha(), 1.0f);
    StepSeconds(0.3);  // v = 0.64: fading (4 x (1 - v) = 1.44 -> still 1)...
    EXPECT_LT(BannerX(), 200.0f);
    StepSeconds(0.1);  // v = 0.81: 4 x 0.19 = 0.76
    EXPECT_NEAR(BannerAlpha(), 0.76f, 0.06f);
    EXPECT_EQ(play->waveBeginCount, 0) << "no wave before the banner has gone";

    EXPECT_NE(RunUntil(12, [&] { return play->waveBeginCount == 1; }), -1)
        << "the wave begins about 3 s after the banner started";
    EXPECT_EQ(BannerAlpha(), 0.0f);
    EXPECT_EQ(BannerX(), 100.0f);
    StepSeconds(2.0);
    EXPECT_EQ(play->waveBeginCount, 1);
}

TEST_F(WaveBannerTest, WaveEndShowsTheNewWaveNumber) {
    game->currGameState = KZGameState::Play;
    play->wave = 3;
    canvas->StartPlayWaveEndMode();
    EXPECT_EQ(TextOf("Play Panel/Wave Info/Stand Up Text"), "WAVE 3");
    EXPECT_EQ(TextOf("Play Panel/Wave Info/Shadow Text"), "WAVE 3");
    StepSeconds(2.9);
    EXPECT_EQ(play->waveBeginCount, 0);
    StepSeconds(0.2);
    EXPECT_EQ(play->waveBeginCount, 1);
}

// A stage has no waves: "WAVE 1" would tell the player nothing, the stage's name does. The
// banner still runs its 3 s before play goes on.
TEST_F(WaveBannerTest, AStageShowsItsNameInsteadOfAWave) {
    game->currStageLevel = 1;
    game->currStageNum = 16;
    canvas->StartPlayBeginState();
    EXPECT_EQ(TextOf("Play Panel/Wave Info/Stand Up Text"), "Lv 1-16");
    EXPECT_EQ(TextOf("Play Panel/Wave Info/Shadow Text"), "Lv 1-16");
    StepSeconds(3.1);
    EXPECT_EQ(play->waveBeginCount, 1);
    // Back to the endless mode: waves again.
    game->currStageLevel = game->currStageNum = 0;
    canvas->StartPlayBeginState();
    EXPECT_EQ(TextOf("Play Panel/Wave Info/Stand Up Text"), "WAVE 1");
}

TEST_F(WaveBannerTest, BannerEndingAfterDeathBeginsNoWave) {
    canvas->StartPlayBeginState();
    StepSeconds(2.5);
    game->currGameState = KZGameState::PlayDeadBegin;
    StepSeconds(1.0);
    EXPECT_EQ(play->waveBeginCount, 0);
    EXPECT_EQ(BannerAlpha(), 0.0f) << "the banner still leaves";
}

// Guards against two banners both beginning a wave when a new run starts while the old banner
// is still on its way.
TEST_F(WaveBannerTest, ANewBannerReplacesOneStillRunning) {
    canvas->StartPlayBeginState();
    StepSeconds(1.0);
    canvas->StartPlayBeginState();
    EXPECT_EQ(BannerX(), 500.0f);
    StepSeconds(2.9);
    EXPECT_EQ(play->waveBeginCount, 0) << "the wave waits for the new banner's full 3 s";
    EXPECT_GT(BannerAlpha(), 0.0f) << "the new banner is still on screen";
    StepSeconds(0.2);
    EXPECT_EQ(play->waveBeginCount, 1);
    StepSeconds(3.0);
    EXPECT_EQ(play->waveBeginCount, 1);
}

TEST_F(WaveBannerTest, PauseHoldsTheBanner) {
    canvas->StartPlayBeginState();
    StepSeconds(1.0);
    const float x = BannerX();
    engine.GetTime().timeScale = 0.0f;
    StepSeconds(5.0);
    EXPECT_EQ(BannerX(), x);
    EXPECT_EQ(play->waveBeginCount, 0);
    engine.GetTime().timeScale = 1.0f;
    StepSeconds(2.1);
    EXPECT_EQ(play->waveBeginCount, 1);
}

}  // namespace
}  // namespace hud_test
