// The play HUD as the world drives it: the prefab, the touch hints placed for the screen shape,
// the play panel's fades and the stage display.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "stage/KZStageConditionData.h"
#include "stage/KZTDCanvasStageContainer.h"

namespace hud_test {
namespace {

// An empty fixture with no SetUp of its own: each test calls Build first, because canvas, game and
// root are used straight after it.
class KZTDCanvasTest : public HudFixture {};

TEST_F(KZTDCanvasTest, PrefabLoadsCleanlyWithEveryChildTheHudLooksUp) {
    Build();
    EXPECT_EQ(loadErrors, 0);
    // MissingChildren returns the paths it could not find, so an empty result means that every
    // name in the list exists in the prefab.
    EXPECT_TRUE(rt::SceneLoader::MissingChildren(
                    *root, {"Stamina Container", "Stamina Container/Bg", "Stamina Container/Fg",
                            "Score Container/Curr Score", "Score Container/Best Container/Score",
                            "Play Panel/Wave Info", "Play Panel/Wave Info/Stand Up Text",
                            "Play Panel/Wave Info/Shadow Text"})
                    .empty());
    EXPECT_NE(canvas->tutoLeftRectTrans, nullptr);
    EXPECT_NE(canvas->tutoRightRectTrans, nullptr);
    // ASSERT rather than EXPECT: the lines below dereference stageContainer, so a null one has to
    // end the test here.
    ASSERT_NE(canvas->stageContainer, nullptr);
    EXPECT_NE(canvas->stageContainer->accelOXText, nullptr);
    EXPECT_NE(canvas->stageContainer->brakeOXText, nullptr);
    EXPECT_NE(canvas->stageContainer->currCycleCountText, nullptr);
    EXPECT_NE(canvas->stageContainer->targetCycleCountText, nullptr);

    // The HUD lies under the screens, whose canvas has sort order 0.
    EXPECT_LT(root->GetComponent<rt::Canvas>()->sortOrder, 0);
    // After Create the play panel and the stage display wait hidden, the bar is empty.
    EXPECT_FALSE(PanelActive());
    EXPECT_FALSE(canvas->stageContainer->GetNode()->ActiveSelf());
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_EQ(BannerAlpha(), 0.0f);
    // A fresh banner waits on the right, where its slide in starts, and is transparent there.
    EXPECT_EQ(BannerX(), KZTDCanvasPlayWaveInfo::RightHidePosX);
}

// One view size in pixels with the hint positions expected for it. The name becomes the suffix of
// the test's name, so it must be unique and hold only letters, digits and underscores.
struct HintCase {
    const char* name;
    int width, height;
    // Expected anchoredPosition.x of each hint, in canvas units rather than pixels.
    float leftX, rightX;
};

class HintPlacementTest : public HudFixture, public ::testing::WithParamInterface<HintCase> {};

TEST_P(HintPlacementTest, HintsSitForTheScreenShapeAndKeepTheirHeight) {
    const HintCase& c = GetParam();
    Build(c.width, c.height);
    EXPECT_NEAR(canvas->tutoLeftRectTrans->anchoredPosition.x, c.leftX, 0.5f);
    EXPECT_NEAR(canvas->tutoRightRectTrans->anchoredPosition.x, c.rightX, 0.5f);
    // y is the scene's.
    EXPECT_EQ(canvas->tutoLeftRectTrans->anchoredPosition.y, 200.0f);
    EXPECT_EQ(canvas->tutoRightRectTrans->anchoredPosition.y, 200.0f);
}

// The places follow height / width. Between 16:9 (1.778) and 4:3 (1.333) they are interpolated:
// 1440 x 2160 gives 1.5, which is 0.625 of the way, so left = -160 - 0.625 x 140 = -247.5 and
// right = 420 - 0.625 x 20 = 407.5. Views wider than 4:3 keep the 4:3 places. For the tall phone
// the 1:2 places, -90 and 430, shrink by 886 / 960 to -83.08 and 396.92.
INSTANTIATE_TEST_SUITE_P(Screens, HintPlacementTest,
                         ::testing::Values(HintCase{"Phone_1080x1920", 1080, 1920, -160.0f, 420.0f},
                                           HintCase{"Tablet_1536x2048", 1536, 2048, -300.0f, 400.0f},
                                           // A 1:2 view's places, in proportion to a canvas
                                           // 886 wide where that view's is 960.
                                           HintCase{"TallPhone_1080x2340", 1080, 2340, -83.08f, 396.92f},
                                           HintCase{"Wider_than_4by3_2048x2048", 2048, 2048, -300.0f, 400.0f},
                                           HintCase{"Halfway_1440x2160", 1440, 2160, -247.5f, 407.5f}),
                         [](const ::testing::TestParamInfo<HintCase>& info) { return info.param.name; });

// Each fade takes 0.3 s, so 0.15 s is the halfway point with alpha near 0.5.
TEST_F(KZTDCanvasTest, PlayPanelFadesInAtPlayBeginAndOutAtPlayEnd) {
    Build();
    game->currGameState = KZGameState::PlayBegin;
    canvas->StartPlayBeginState();
    // The panel is switched on at once and only its alpha starts from 0; an inactive panel would
    // not show the fade.
    EXPECT_TRUE(PanelActive());
    EXPECT_EQ(PanelAlpha(), 0.0f);
    StepSeconds(0.15);
    EXPECT_NEAR(PanelAlpha(), 0.5f, 0.02f);
    StepSeconds(0.15);
    EXPECT_EQ(PanelAlpha(), 1.0f);

    canvas->StartPlayEndState();
    StepSeconds(0.15);
    EXPECT_NEAR(PanelAlpha(), 0.5f, 0.02f);
    // The panel must stay active while it fades out; it is switched off only when alpha has
    // reached 0.
    EXPECT_TRUE(PanelActive());
    StepSeconds(0.15);
    EXPECT_EQ(PanelAlpha(), 0.0f);
    EXPECT_FALSE(PanelActive());
}

// Guards against a fade-out that is still running switching the panel off after play has
// begun again.
TEST_F(KZTDCanvasTest, PlayBeginDuringTheFadeOutKeepsThePanelShown) {
    Build();
    game->currGameState = KZGameState::PlayBegin;
    canvas->StartPlayBeginState();
    // Longer than the 0.3 s fade-in, so the fade-out starts from a fully shown panel.
    StepSeconds(0.5);
    canvas->StartPlayEndState();
    StepSeconds(0.1);
    // Only 0.1 s of the 0.3 s fade-out has run. Left alive, it would end 0.2 s from now, well
    // within the 0.5 s stepped next, and switch the panel off.
    canvas->StartPlayBeginState();
    StepSeconds(0.5);
    EXPECT_TRUE(PanelActive());
    EXPECT_EQ(PanelAlpha(), 1.0f);
}

// What decides is nextGameState at the moment the result screen ends: the same call leaves the
// hints off before PlayBegin and switches both on before HomeBegin.
TEST_F(KZTDCanvasTest, HintsComeBackWhenTheNextRunStartsFromHome) {
    Build();
    canvas->tutoLeftRectTrans->GetNode()->SetActive(false);
    canvas->tutoRightRectTrans->GetNode()->SetActive(false);
    game->nextGameState = KZGameState::PlayBegin;
    canvas->StartResultEndState();  // endless retry: the hints stay as they are
    EXPECT_FALSE(canvas->tutoLeftRectTrans->GetNode()->ActiveSelf());
    game->nextGameState = KZGameState::HomeBegin;
    canvas->StartResultEndState();
    EXPECT_TRUE(canvas->tutoLeftRectTrans->GetNode()->ActiveSelf());
    EXPECT_TRUE(canvas->tutoRightRectTrans->GetNode()->ActiveSelf());
}

TEST_F(KZTDCanvasTest, StageDisplayShowsTheRulesAndTheCyclesDone) {
    Build();
    KZTDCanvasStageContainer* stage = canvas->stageContainer;
    KZStageConditionData condition;
    condition.cycle = 12;
    // The two rules differ on purpose: with equal values, a display that mixed up accel and brake
    // would still pass.
    condition.canAccel = false;
    condition.canBrake = true;
    stage->SetCurrCycle(5);  // left over from an earlier stage
    // Starting a stage sets the count back to 0, so the 5 above must not show.
    stage->StartPlayBeginState(condition);
    EXPECT_TRUE(stage->GetNode()->ActiveSelf());
    EXPECT_EQ(TextOf("Stage Container/Cycle/Curr"), "0");
    EXPECT_EQ(TextOf("Stage Container/Cycle/Target"), "12");
    EXPECT_EQ(TextOf("Stage Container/Rules/Accel/OX"), "X");
    EXPECT_EQ(TextOf("Stage Container/Rules/Brake/OX"), "O");
    stage->SetCurrCycle(1000);
    EXPECT_EQ(TextOf("Stage Container/Cycle/Curr"), "1000") << "plain digits, no separator";

    // The stage display was started directly, yet the canvas going home is what hides it.
    canvas->StartHomeBeginState();
    EXPECT_FALSE(stage->GetNode()->ActiveSelf());
}

}  // namespace
}  // namespace hud_test
