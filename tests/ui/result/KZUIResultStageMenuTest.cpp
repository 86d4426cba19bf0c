// The stage menu of the result screen in the whole game: the next button's rules (a stage not
// cleared, a cleared one, the last stage), what it opens, retry and home, and the sound the
// stage result begins with.
#include <gtest/gtest.h>

#include <string>

#include "ResultGameFixture.h"
#include "platform/scene/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "stage/KZUIStagePreviewPanel.h"
#include "ui/result/KZUIResultStageMenuContainer.h"
#include "ui/result/KZUIResultStageMenuNextBtn.h"
#include "ui/settings/AccessOptions.h"

namespace result_test {
namespace {

struct NextCase {
    const char* name;
    int stage;
    bool clear;          // this run clears the stage
    bool clearedBefore;  // the save has it cleared already
    const char* title;   // what the next button reads
    bool clickable;
};

class NextBtnTest : public ResultGameFixture, public ::testing::WithParamInterface<NextCase> {
protected:
    static KZUIResultStageMenuNextBtn* Next() { return Panel()->stageMenuContainer->nextBtn; }
};

// After stage 5 failed (never cleared) the next stage stays shut; cleared now or before, it opens
// stage 6; after stage 16, the last of the only level, there is no next stage at all.
TEST_P(NextBtnTest, TheNextButtonFollowsTheStagesCleared) {
    const NextCase& c = GetParam();
    StartStageRun(c.stage);
    if (c.clearedBefore) Data()->SetClearStageNum(1, c.stage);
    EndStageRun(c.clear);
    EXPECT_EQ(Played(c.clear ? "renewBestScore" : "stageFail"), 1) << "the stage result's sound";
    EXPECT_EQ(Played(c.clear ? "stageFail" : "renewBestScore"), 0);
    Run("wait 2.4");  // the menu, then its last button, have faded in
    ASSERT_EQ(State(), "Result");
    EXPECT_FLOAT_EQ(Panel()->stageMenuContainer->canvasGroup->alpha, 1.0f);
    EXPECT_EQ(Next()->titleText->text, c.title);
    EXPECT_EQ(Next()->isClickable, c.clickable);
    EXPECT_FLOAT_EQ(Next()->Alpha(), c.clickable ? 1.0f : KZUIResultStageMenuNextBtn::GreyedAlpha);

    const int warnings = Played("uiClickWarning");
    ASSERT_EQ(Run("tap Next Btn")["hit"], "Next Btn");
    if (!c.clickable) {
        EXPECT_EQ(Played("uiClickWarning"), warnings + 1);
        EXPECT_EQ(Run("get panels")["panels"], nlohmann::json::array({"Result Panel"})) << "nothing opens";
        EXPECT_EQ(State(), "Result");
        return;
    }
    Run("wait 0.5");
    EXPECT_EQ(Run("get panels")["panels"], nlohmann::json::array({"Result Panel", "Stage Preview Panel"}));
    EXPECT_EQ(Run("get preview")["preview"]["title"], "Lv 1-6");
    // Back from the preview: the result screen as it was.
    Run("key escape");
    Run("wait 0.5");
    EXPECT_EQ(Run("get panels")["panels"], nlohmann::json::array({"Result Panel"}));
    EXPECT_FLOAT_EQ(Panel()->canvasGroup->alpha, 1.0f);
    // Again, and the preview's play button starts stage 6 straight from the result screen.
    Run("tap Next Btn");
    Run("wait 0.5");
    ASSERT_EQ(Run("tap Play Btn")["hit"], "Play Btn");
    Run("wait 0.4");
    EXPECT_EQ(State(), "PlayBegin");
    EXPECT_EQ(Run("get stage")["stage"], "1-6");
    EXPECT_FLOAT_EQ(Panel()->stageMenuContainer->canvasGroup->alpha, 0.0f) << "the menu hid with the screen";
}

INSTANTIATE_TEST_SUITE_P(Stages, NextBtnTest,
                         ::testing::Values(NextCase{"FailedNeverCleared", 5, false, false, "Lv 1-6", false},
                                           NextCase{"ClearedNow", 5, true, false, "Lv 1-6", true},
                                           NextCase{"FailedClearedBefore", 5, false, true, "Lv 1-6", true},
                                           NextCase{"LastStage", 16, true, false, "", false}),
                         [](const ::testing::TestParamInfo<NextCase>& info) {
                             return std::string(info.param.name);
                         });

class KZUIResultStageMenuTest : public ResultGameFixture {};

// Colour-safe signals: the greyed next button (shut by opacity alone) also shows a lock.
TEST_F(KZUIResultStageMenuTest, WithColourSafeSignalsTheShutNextButtonShowsALock) {
    StartStageRun(5);
    AccessOptions::Current().SetColourSafe(true);
    EndStageRun(false);
    Run("wait 2.4");
    KZUIResultStageMenuNextBtn* next = Panel()->stageMenuContainer->nextBtn;
    ASSERT_FALSE(next->isClickable);
    EXPECT_TRUE(next->GetNode()->Find("Lock")->ActiveSelf());
    EXPECT_FALSE(next->GetNode()->Find("Icon")->ActiveSelf());
    Data()->SetClearStageNum(1, 5);
    next->Show(0.0f);
    EXPECT_FALSE(next->GetNode()->Find("Lock")->ActiveSelf()) << "open again: the arrow";
    EXPECT_TRUE(next->GetNode()->Find("Icon")->ActiveSelf());
}

TEST_F(KZUIResultStageMenuTest, RetryPlaysTheSameStageAgainAndHomeEndsTheRun) {
    StartStageRun(3);
    EndStageRun(false);
    Run("wait 2.4");
    ASSERT_EQ(Run("tap Retry Btn")["hit"], "Retry Btn");
    EXPECT_EQ(State(), "ResultEnd");
    Run("wait 0.4");
    EXPECT_EQ(State(), "PlayBegin");
    EXPECT_EQ(Run("get stage")["stage"], "1-3");

    Run("wait 2");
    EndStageRun(false);
    Run("wait 2.4");
    // (The continue offer's home button of the same name lies hidden above it.)
    ASSERT_EQ(Run("tap UI Container/Result Panel/Stage Menu Container/Home Btn")["hit"], "Home Btn");
    Run("wait 0.7");
    EXPECT_EQ(State(), "Home");
    EXPECT_EQ(Run("get stage")["stage"], nullptr);
}

}  // namespace
}  // namespace result_test
