// The wave banner: 2 s in from the right, 1 s out to the left, then the wave begins; a banner
// that ends after the cube died begins nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "../ui/ViewLayoutCheck.h"
#include "HudFixture.h"
#include "flow/KZConst.h"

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

struct BannerView {
    const char* name;
    int width, height;
};

class WaveBannerFitTest : public HudFixture, public ::testing::WithParamInterface<BannerView> {
protected:
    void SetUp() override {
        KZConst::ResetCache();
        Build(GetParam().width, GetParam().height);
        game->currGameState = KZGameState::PlayBegin;
    }
    void TearDown() override { KZConst::ResetCache(); }
};

// At rest the ribbon keeps the margins it has on a 16:9 phone (140 of 1080 units a side) on
// every view up to 9:21, and its label stays on the ribbon however long it is: at 540 x 1200 the
// ribbon nearly touched the sides, and a longer label ran past the ribbon's ends.
TEST_P(WaveBannerFitTest, RestsInsideTheViewWithItsLabelOnTheRibbon) {
    const float width = rt::Canvas::SizeFor(rt::Screen::Current()).x;
    for (const int wave : {1, 88, 123456789}) {
        play->wave = wave;
        canvas->StartPlayBeginState();
        StepSeconds(2.0);
        ASSERT_EQ(BannerX(), 300.0f) << "at rest";
        const ui_test::CanvasBox ribbon = ui_test::CanvasBoxOf(*Child("Play Panel/Wave Info/Ribbon"));
        EXPECT_GE(ribbon.min.x, width * 0.125f) << "wave " << wave;
        EXPECT_LE(ribbon.max.x, width * 0.875f) << "wave " << wave;
        for (const char* label : {"Stand Up Text", "Shadow Text"}) {
            rt::Text* text = Child(std::string("Play Panel/Wave Info/") + label)->GetComponent<rt::Text>();
            const ui_test::CanvasBox ink = ui_test::InkBoxOf(*text);
            // The ribbon is a pill with round ends of half its height: at the label's top and
            // bottom the ends curve in by r - sqrt(r^2 - h^2).
            const float radius = (ribbon.max.y - ribbon.min.y) * 0.5f;
            const float middle = (ribbon.max.y + ribbon.min.y) * 0.5f;
            const float reach = std::max(std::abs(ink.max.y - middle), std::abs(ink.min.y - middle));
            ASSERT_LT(reach, radius) << label << " taller than the ribbon, wave " << wave;
            const float curve = radius - std::sqrt(radius * radius - reach * reach);
            EXPECT_GE(ink.min.x, ribbon.min.x + curve) << label << ", wave " << wave;
            EXPECT_LE(ink.max.x, ribbon.max.x - curve) << label << ", wave " << wave;
        }
        canvas->StartPlayEndState();
        StepSeconds(1.5);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, WaveBannerFitTest,
    ::testing::Values(BannerView{"Tablet4By3", 1536, 2048}, BannerView{"Phone16By9", 1080, 1920},
                      BannerView{"Tall22By10", 1080, 2376}, BannerView{"Tall9By21", 1080, 2520}),
    [](const ::testing::TestParamInfo<BannerView>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hud_test
