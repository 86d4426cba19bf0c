// The stage grid and the preview in the whole game, as a player meets them: home -> grid ->
// preview -> play and back again, the grid for a fresh save and a finished level, the level's
// progress, a locked stage, a stage whose files are broken, the preview's rules with the pulsing
// warning, and the grid's cells for the screen's shape.
#include <gtest/gtest.h>

#include "StageGameFixture.h"
#include "platform/core/Log.h"
#include "platform/loop/Screen.h"
#include "platform/scene/Node.h"
#include "platform/services/Localization.h"
#include "platform/tween/Tween.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "stage/KZTDCanvas.h"
#include "stage/KZTDCanvasStageContainer.h"
#include "stage/KZUIStageItemBtn.h"
#include "stage/KZUIStageLevelTab.h"
#include "stage/KZUIStagePanel.h"
#include "stage/KZUIStagePreviewPanel.h"
#include "stage/KZUIStageScrollView.h"
#include "ui/KZUIDialogPanel.h"
#include "world/KZTDCamera.h"

namespace stage_test {
namespace {

class StageScreensTest : public StageGameFixture {
protected:
    void OpenGrid() {
        ReachHome();
        Run("wait 1");  // the stage button pops in
        ASSERT_EQ(Run("tap Stage Btn")["hit"], "Stage Btn");
        Run("wait 0.8");
        ASSERT_EQ(Run("get panels")["panels"], nlohmann::json::array({"Home Panel", "Stage Panel"}));
    }
    std::vector<std::string> Looks() {
        std::vector<std::string> looks;
        const nlohmann::json reply = Run("get stages");
        for (const auto& item : reply["stages"])
            looks.push_back(item["look"]);
        return looks;
    }
    static std::string ProgressText() {
        return KZUIStagePanel::Instance()->openedStageLevelTab->progressText->text;
    }
};

TEST_F(StageScreensTest, AFreshSaveOpensStageOneOnlyAndAFinishedLevelOpensEveryStage) {
    OpenGrid();
    std::vector<std::string> looks = Looks();
    ASSERT_EQ(looks.size(), 16u);
    EXPECT_EQ(looks[0], "playable");
    for (size_t i = 1; i < looks.size(); ++i)
        EXPECT_EQ(looks[i], "locked") << "stage " << i + 1;
    EXPECT_EQ(ProgressText(), "0%");
    EXPECT_EQ(Manager()->nextStageLevel, 1) << "the open tab chose the level";
    // The open tab has sprung up by 0.02 of the screen; tapping it again changes nothing.
    KZUIStageLevelTab* tab = KZUIStagePanel::Instance()->openedStageLevelTab;
    EXPECT_NEAR(tab->rectTrans->anchorMin.y, tab->vec2UnselectedAchorMin.y + 0.02f, 1e-4f);
    EXPECT_NEAR(tab->rectTrans->anchorMax.y, tab->vec2UnselectedAchorMax.y + 0.02f, 1e-4f);
    EXPECT_FALSE(KZUIStagePanel::Instance()->ClickedLevelTab(tab));
    ASSERT_EQ(Run("tap Tab Lv 1")["hit"], "Tab Lv 1");
    Run("wait 0.6");
    EXPECT_EQ(KZUIStagePanel::Instance()->openedStageLevelTab, tab);
    EXPECT_NEAR(tab->rectTrans->anchorMin.y, tab->vec2SelectedAchorMin.y, 1e-4f);

    // Back home, 5 cleared: 31% and stage 6 next; then all 16.
    Run("key escape");
    Run("wait 1.6");  // home, its buttons popping in again
    ASSERT_EQ(Run("get panels")["panels"], nlohmann::json::array({"Home Panel"}));
    Data()->SetClearStageNum(1, 5);
    ASSERT_EQ(Run("tap Stage Btn")["hit"], "Stage Btn");
    Run("wait 0.8");
    looks = Looks();
    EXPECT_EQ(looks[4], "clear");
    EXPECT_EQ(looks[5], "playable");
    EXPECT_EQ(looks[6], "locked");
    EXPECT_EQ(ProgressText(), "31%");

    Run("key escape");
    Run("wait 1.6");
    Data()->SetClearStageNum(1, 16);
    ASSERT_EQ(Run("tap Stage Btn")["hit"], "Stage Btn");
    Run("wait 0.8");
    EXPECT_EQ(Looks(), std::vector<std::string>(16, "clear")) << "no playable one: every stage replays";
    EXPECT_EQ(ProgressText(), "100%");
    // A cleared stage opens its preview like the next one does.
    ASSERT_EQ(Run("tap Stage Item Btn 9")["hit"], "Stage Item Btn 9");
    Run("wait 0.5");
    EXPECT_EQ(Run("get preview")["preview"]["title"], "Lv 1-9");
}

TEST_F(StageScreensTest, ProgressIsTheClearedShareTruncated) {
    EXPECT_EQ(KZUIStageLevelTab::ProgressPercent(0, 16), 0);
    EXPECT_EQ(KZUIStageLevelTab::ProgressPercent(5, 16), 31);
    EXPECT_EQ(KZUIStageLevelTab::ProgressPercent(15, 16), 93);
    EXPECT_EQ(KZUIStageLevelTab::ProgressPercent(16, 16), 100);
    EXPECT_EQ(KZUIStageLevelTab::ProgressPercent(3, 0), 0) << "an empty level does not divide by zero";
}

TEST_F(StageScreensTest, ALockedStageTappedOpensNothing) {
    OpenGrid();
    rt::LogCapture log;
    ASSERT_EQ(Run("tap Stage Item Btn 3")["hit"], "Stage Item Btn 3");
    Run("wait 0.5");
    EXPECT_EQ(Run("get panels")["panels"], nlohmann::json::array({"Home Panel", "Stage Panel"}));
    EXPECT_EQ(Manager()->nextStageNum, 0);
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0);
}

// Home -> grid -> preview (the rules of the stage) -> back to the grid -> preview -> play.
TEST_F(StageScreensTest, ThePreviewShowsTheRulesAndPlayStartsTheStage) {
    ReachHome();
    UseStage(1, R"({"isBothDir":true,"cycle":3,"canAccel":true,"canBrake":false})",
             R"({"items":[{"time":5,"level":1,"lane":8}]})");
    Run("wait 1");
    Run("tap Stage Btn");
    Run("wait 0.8");
    ASSERT_EQ(Run("tap Stage Item Btn 1")["hit"], "Stage Item Btn 1");
    Run("wait 0.5");
    EXPECT_EQ(Run("get panels")["panels"],
              nlohmann::json::array({"Home Panel", "Stage Panel", "Stage Preview Panel"}));
    const KZUIStagePreviewPanel* preview = KZUIStagePreviewPanel::Instance();
    EXPECT_EQ(preview->titleText->text, "Lv 1-1");
    // The rules in words a new player reads, the marks beside them.
    EXPECT_EQ(preview->arrowDirText->text, "Two-way traffic");
    EXPECT_EQ(preview->accelTitleText->text, "Run: allowed");
    EXPECT_EQ(preview->brakeTitleText->text, "Brake: not allowed");
    EXPECT_EQ(Run("get text Cycle Title")["text"], "Round trips:");
    EXPECT_EQ(preview->roadTrotCountText->text, "3");
    // Another language says the same rules in its words at once.
    ASSERT_TRUE(rt::Localization::Current().SetCurrentLanguage("Русский"));
    EXPECT_EQ(preview->arrowDirText->text, "Двустороннее движение");
    EXPECT_EQ(preview->accelTitleText->text, "Бег: можно");
    EXPECT_EQ(preview->brakeTitleText->text, "Тормоз: нельзя");
    ASSERT_TRUE(rt::Localization::Current().SetCurrentLanguage("English"));
    EXPECT_EQ(preview->accelOXText->text, "O");
    EXPECT_EQ(preview->brakeOXText->text, "X");
    EXPECT_TRUE(Run("get preview")["preview"]["bothDir"]);
    // The forbidden move's warning pulses between full and half size; the allowed one has none.
    EXPECT_FALSE(preview->accelNotiIconObj->ActiveSelf());
    ASSERT_TRUE(preview->brakeNotiIconObj->ActiveSelf());
    EXPECT_TRUE(rt::Tween::IsTweening(preview->brakeNotiIconObj));
    float smallest = 1.0f, largest = 0.0f;
    for (int i = 0; i < 70; ++i) {
        driver->StepFrames(1);
        smallest = std::min(smallest, preview->brakeNotiIconObj->LocalScale().x);
        largest = std::max(largest, preview->brakeNotiIconObj->LocalScale().x);
    }
    EXPECT_NEAR(smallest, 0.5f, 0.03f);
    EXPECT_NEAR(largest, 1.0f, 0.03f);

    // Back to the grid stops the pulse; the preview again starts it from full size.
    Run("key escape");
    Run("wait 0.5");
    EXPECT_EQ(Run("get panels")["panels"], nlohmann::json::array({"Home Panel", "Stage Panel"}));
    EXPECT_FALSE(preview->brakeNotiIconObj->ActiveSelf());
    EXPECT_FALSE(rt::Tween::IsTweening(preview->brakeNotiIconObj));
    Run("tap Stage Item Btn 1");
    Run("wait 0.5");
    ASSERT_EQ(Run("tap Play Btn")["hit"], "Play Btn");
    EXPECT_EQ(State(), "HomeEnd");
    EXPECT_EQ(Manager()->currStageLevel, 1);
    EXPECT_EQ(Manager()->currStageNum, 1);
    Run("wait 2.5");
    ASSERT_EQ(State(), "Play");
    EXPECT_EQ(Run("get stage")["stage"], "1-1");
    EXPECT_EQ(Run("get panels")["panels"], nlohmann::json::array({"Play Panel", "Tuto Container"}));
    // The camera shows both directions; the HUD shows the goal and the rules.
    EXPECT_TRUE(KZTDCamera::Instance()->isBothDir);
    const KZTDCanvasStageContainer* hud = KZTDCanvas::Instance()->stageContainer;
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->GetNode()->ActiveInHierarchy());
    EXPECT_EQ(hud->targetCycleCountText->text, "3");
    EXPECT_EQ(hud->accelOXText->text, "O");
    EXPECT_EQ(hud->brakeOXText->text, "X");
    // The stage's rules reach the cube: the right half does not run.
    // The first play's tutorial card holds game time until it is closed.
    for (int i = 0; i < 30 && Run("get timeScale")["timeScale"] == 0.0; ++i)
        Run("tap Close Btn");
    ASSERT_EQ(Run("get timeScale")["timeScale"], 1.0);
    Run("wait 0.5");  // the card fades out
    Run("hold right");
    Run("frames 10");
    EXPECT_EQ(Run("get moveState")["moveState"], "Run");
    Run("release right");
    Run("hold left");
    Run("frames 10");
    EXPECT_NE(Run("get moveState")["moveState"], "Brake") << "braking is forbidden in this stage";
}

// A stage whose file is broken shows locked even when it is the next one; tapped, it says why.
TEST_F(StageScreensTest, ABrokenStageFileShowsLockedAndSaysSoWhenTapped) {
    ReachHome();
    rt::LogCapture log;
    UseStage(2, R"({"cycle":2,"canAccel":tr)", R"({"items":[]})");
    Data()->SetClearStageNum(1, 1);
    Run("wait 1");
    Run("tap Stage Btn");
    Run("wait 0.8");
    const std::vector<std::string> looks = Looks();
    EXPECT_EQ(looks[0], "clear");
    EXPECT_EQ(looks[1], "locked") << "the next stage, but it cannot be read";
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "Data/Stage/Lv1/Condition/002"));
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "not valid JSON"));
    ASSERT_EQ(Run("tap Stage Item Btn 2")["hit"], "Stage Item Btn 2");
    Run("wait 0.5");
    EXPECT_EQ(Run("get panels")["panels"],
              nlohmann::json::array({"Home Panel", "Stage Panel", "Dialog Panel"}));
    const KZUIDialogPanel* dialog = KZUIDialogPanel::Instance();
    EXPECT_EQ(dialog->titleText->text, "Lv 1-2");
    EXPECT_NE(dialog->messageText->text.find("cannot be played"), std::string::npos);
    EXPECT_EQ(Manager()->nextStageNum, 0) << "nothing was chosen";
}

TEST_F(StageScreensTest, GridCellsFollowTheScreenShape) {
    EXPECT_FLOAT_EQ(KZUIStageScrollView::CellSizeForAspect(3.0f / 4.0f), 280.0f) << "wider than 3:4 clamps";
    EXPECT_FLOAT_EQ(KZUIStageScrollView::CellSizeForAspect(4.0f / 3.0f), 280.0f);
    EXPECT_FLOAT_EQ(KZUIStageScrollView::CellSizeForAspect(2.0f), 200.0f);
    EXPECT_FLOAT_EQ(KZUIStageScrollView::CellSizeForAspect(2.2f), 200.0f);
    // The game's default view is 1080 x 1920 headless: cells of about 226.7 with 22.7 between.
    ReachHome();
    ASSERT_EQ(rt::Screen::Current().width, 1080);
    ASSERT_EQ(rt::Screen::Current().height, 1920);
    const rt::Node* content = KZUIStagePanel::Instance()->scrollView->GetNode()->Find("Viewport/Content");
    const rt::GridLayoutGroup* grid = content->GetComponent<rt::GridLayoutGroup>();
    EXPECT_NEAR(grid->cellSize.x, 226.67f, 0.01f);
    EXPECT_EQ(grid->cellSize.x, grid->cellSize.y);
    EXPECT_NEAR(grid->spacing.x, 22.67f, 0.01f);
    EXPECT_EQ(grid->spacing.x, grid->spacing.y);
    EXPECT_EQ(content->ChildCount(), 16);
}

}  // namespace
}  // namespace stage_test
