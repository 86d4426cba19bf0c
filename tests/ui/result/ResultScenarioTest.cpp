// The result screen in the whole game, as a player (or the bot) meets it: it comes after a
// death, and its home button leads home; a stage run shows its title and name instead of the
// continue offer.
#include <gtest/gtest.h>

#include "ResultGameFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "stage/KZTDCanvas.h"
#include "ui/result/KZUIResultContinueContainer.h"
#include "ui/result/KZUIResultCurrScoreContainer.h"
#include "ui/result/KZUIResultStageCurrNameText.h"
#include "ui/result/KZUIResultStageStateText.h"
#include "ui/result/KZUIResultToHomeBtn.h"

namespace result_test {
namespace {

class ResultScenarioTest : public ResultGameFixture {};

TEST_F(ResultScenarioTest, AfterADeathTheResultScreenShowsAndItsHomeButtonGoesHome) {
    StartFirstRun();
    DieAndReachResult();
    EXPECT_EQ(Run("get panels")["panels"], nlohmann::json::array({"Result Panel"}));
    EXPECT_FLOAT_EQ(Panel()->canvasGroup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(Panel()->continueContainer->canvasGroup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(Panel()->continueContainer->homeBtn->Alpha(), 1.0f) << "the last button has faded in";

    ASSERT_EQ(Run("tap Home Btn")["hit"], "Home Btn");
    EXPECT_EQ(State(), "ResultEnd");
    Run("wait 0.3");
    EXPECT_EQ(State(), "HomeBegin");
    Run("wait 0.3");
    EXPECT_EQ(State(), "Home");
    EXPECT_EQ(Run("get panels")["panels"], nlohmann::json::array({"Home Panel"}));
    EXPECT_FALSE(Panel()->GetNode()->ActiveSelf());
}

TEST_F(ResultScenarioTest, AStageRunShowsItsTitleAndNameAndNoContinueOffer) {
    StartStageRun(7);
    Data()->AddCoin(150);
    DieAndReachResultBegin();

    // The fail title shows 0.3 s in; a second later it starts cycling its colours, every 0.8 s.
    Run("wait 1.5");
    EXPECT_TRUE(Panel()->stageFailText->GetNode()->ActiveSelf());
    EXPECT_FALSE(Panel()->stageClearText->GetNode()->ActiveSelf());
    EXPECT_EQ(Panel()->stageFailText->color, Panel()->stageFailText->arrTextColor[1]);
    Run("wait 0.8");
    EXPECT_EQ(Panel()->stageFailText->color, Panel()->stageFailText->arrTextColor[0]);
    EXPECT_EQ(Panel()->stageCurrNameText->text->text, "Lv 1-7");
    EXPECT_TRUE(Panel()->stageCurrNameText->text->shadow);
    EXPECT_FLOAT_EQ(Panel()->currScoreContainer->canvasGroup->alpha, 0.0f);

    KZUIResultContinueContainer* offer = Panel()->continueContainer;
    EXPECT_FLOAT_EQ(offer->canvasGroup->alpha, 0.0f);
    EXPECT_FALSE(offer->canvasGroup->interactable);
    Run("tap Coin Btn");  // where the hidden coin button lies
    EXPECT_EQ(Run("get coins")["coins"], 150) << "the hidden offer takes no taps";
    EXPECT_EQ(State(), "Result");

    Run("key escape");
    EXPECT_FALSE(Panel()->stageFailText->GetNode()->ActiveSelf());
    EXPECT_FALSE(Panel()->stageCurrNameText->GetNode()->ActiveSelf());
}

// The play HUD lies under the screens and showed through their faint white: the old best's
// crown under the navigation bar on the result screen, and the last score with a full stamina
// bar while the result screen faded out towards home. It belongs to home alone and to play.
TEST_F(ResultScenarioTest, ThePlayHudShowsOnlyAtHomeAndInPlay) {
    auto hudAlpha = [] { return KZTDCanvas::Instance()->hudGroup->alpha; };
    Run("wait 6");
    EXPECT_FLOAT_EQ(hudAlpha(), 1.0f) << "home shows the best score and the bar";
    ASSERT_EQ(Run("tap Stage Btn")["hit"], "Stage Btn");
    Run("wait 0.4");
    EXPECT_FLOAT_EQ(hudAlpha(), 0.0f) << "not under the stage grid";
    Run("key escape");
    Run("wait 0.4");
    EXPECT_FLOAT_EQ(hudAlpha(), 1.0f);

    Run("wait 1.5");  // the play buttons pop in
    Run("tap Infinity Btn");
    Run("wait 3");
    ASSERT_EQ(Run("tap Close Btn")["hit"], "Close Btn");
    EXPECT_FLOAT_EQ(hudAlpha(), 1.0f) << "play";
    DieAndReachResult();
    EXPECT_FLOAT_EQ(hudAlpha(), 0.0f) << "not under the result screen";

    ASSERT_EQ(Run("tap Home Btn")["hit"], "Home Btn");
    for (int frame = 0; State() != "HomeBegin"; ++frame) {
        ASSERT_LT(frame, 30);
        EXPECT_FLOAT_EQ(hudAlpha(), 0.0f) << "no flash of the last run while the result screen leaves";
        driver->StepFrames(1);
    }
    Run("wait 0.4");
    EXPECT_FLOAT_EQ(hudAlpha(), 1.0f) << "back with home";
}

}  // namespace
}  // namespace result_test
