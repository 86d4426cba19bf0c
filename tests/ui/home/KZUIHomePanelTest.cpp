// The home screen's pop-in schedule, its buttons and its links, on the real prefab.
#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <map>
#include <vector>

#include "HomePanelFixture.h"
#include "flow/KZGameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/services/OpenUrl.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/KZUIContainer.h"
#include "ui/KZUIScenePanel.h"
#include "ui/home/KZUIHomeADAppWallBtn.h"
#include "ui/home/KZUIHomeMenuBtn.h"
#include "ui/home/KZUIHomeMenuDailyChallengeBtn.h"
#include "ui/home/KZUIHomeMenuDailyRewardBtn.h"
#include "ui/home/KZUIHomeToPlayBtn.h"

namespace home_test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A button's node path below the panel and the time from Show until it starts to grow. The menu
// buttons follow each other at 0.25 s, from 0.3 s to 1.3 s; the two play buttons run on times of
// their own.
struct PopIn {
    const char* path;
    double delaySeconds;
};
// With the five menu buttons of the prefab.
const std::vector<PopIn> kSchedule = {
    {"Menu/Daily Reward Btn", 0.3},
    {"Menu/Daily Challenge Btn", 0.55},
    {"Menu/Character Btn", 0.8},
    {"Menu/Leaderboard Btn", 1.05},
    {"Menu/Achievement Btn", 1.3},
    {"More Games Btn", 1.5},
    {"Stage Btn", 0.5},
    {"Infinity Btn", 1.0},
};

class KZUIHomePanelTest : public HomePanelFixture {
protected:
    // Steps frame by frame and gives, per button, the time (since now) of the first frame in
    // which it had grown above scale 0.
    std::map<std::string, double> FirstGrowth(double seconds) {
        // A button that never grew has no entry. Callers either check count first or rely on
        // operator[] giving 0, which is too far from any scheduled delay to pass.
        std::map<std::string, double> first;
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        // The scales are read after the step, so f * kFrame is the time at the end of frame f:
        // growth first seen in frame 18 counts as 0.3 s.
        for (int f = 1; f <= frames; ++f) {
            Step();
            for (const PopIn& popIn : kSchedule)
                if (!first.count(popIn.path) && ScaleOf(popIn.path) > 0.0f) first[popIn.path] = f * kFrame;
        }
        return first;
    }
    // The scales come in the order of kSchedule, so two snapshots can be compared as whole
    // vectors.
    std::vector<float> AllScales() const {
        std::vector<float> scales;
        for (const PopIn& popIn : kSchedule)
            scales.push_back(ScaleOf(popIn.path));
        return scales;
    }
};

TEST_F(KZUIHomePanelTest, PrefabLoadsCleanlyWithEveryReference) {
    EXPECT_EQ(loadErrors, 0);
    EXPECT_EQ(panelNode->Name(), "Home Panel");
    ASSERT_EQ(panel->arrMenuBtn.size(), 5u);
    for (KZUIHomeMenuBtn* button : panel->arrMenuBtn)
        EXPECT_NE(button, nullptr);
    // The named references and the first two array slots must be the same components, not merely
    // buttons of the right kind.
    EXPECT_EQ(static_cast<KZUIHomeMenuBtn*>(panel->dailyRewardBtn), panel->arrMenuBtn[0]);
    EXPECT_EQ(static_cast<KZUIHomeMenuBtn*>(panel->dailyChallengeBtn), panel->arrMenuBtn[1]);
    ASSERT_NE(panel->infinityBtn, nullptr);
    ASSERT_NE(panel->stageBtn, nullptr);
    // Both play buttons have this flag, and it is what tells the endless one from the stage one;
    // swapped references would show up here.
    EXPECT_TRUE(panel->infinityBtn->isInfinityBtn);
    EXPECT_FALSE(panel->stageBtn->isInfinityBtn);
    EXPECT_EQ(panel->infinityBtn->GetNode()->Name(), "Infinity Btn");
    EXPECT_EQ(panel->stageBtn->GetNode()->Name(), "Stage Btn");
    EXPECT_NE(panel->adAppWallBtn, nullptr);
    EXPECT_FALSE(panelNode->ActiveSelf()) << "a created panel waits hidden";
}

TEST_F(KZUIHomePanelTest, ButtonsPopInOnScheduleAndThePlayButtonsBreathe) {
    panel->Show();
    for (const PopIn& popIn : kSchedule)
        EXPECT_EQ(ScaleOf(popIn.path), 0.0f) << popIn.path;
    // The last button starts at 1.5 s; the three extra frames leave room for the one-frame
    // tolerance below.
    const auto first = FirstGrowth(1.5 + 3 * kFrame);
    for (const PopIn& popIn : kSchedule) {
        ASSERT_TRUE(first.count(popIn.path)) << popIn.path << " never popped in";
        EXPECT_NEAR(first.at(popIn.path), popIn.delaySeconds, kFrame + 1e-6) << popIn.path;
    }
    // 2.5 s after Show every menu button has come to rest at full size, and the stage button,
    // done at 1.5 s, has breathed in once.
    StepSeconds(1.0 - 3 * kFrame);
    for (const char* path : {"Menu/Daily Reward Btn", "Menu/Leaderboard Btn", "Menu/Achievement Btn"})
        EXPECT_NEAR(ScaleOf(path), 1.0f, 0.001f) << path;
    // The breathing changes x and y and leaves z at 1. This button starts at 0.5 s, is full size
    // at 1.5 s and reaches its smallest one second later.
    const glm::vec3 stage = Button("Stage Btn")->LocalScale();
    EXPECT_NEAR(stage.x, KZUIHomeToPlayBtn::BreathScale, 0.01f);
    EXPECT_NEAR(stage.y, KZUIHomeToPlayBtn::BreathScale, 0.01f);
    EXPECT_FLOAT_EQ(stage.z, 1.0f);
    // The endless button, done at 2 s, is at its smallest at 3 s and back at full size at 4 s.
    StepSeconds(0.5);
    EXPECT_NEAR(ScaleOf("Infinity Btn"), KZUIHomeToPlayBtn::BreathScale, 0.01f);
    StepSeconds(1.0);
    EXPECT_NEAR(ScaleOf("Infinity Btn"), 1.0f, 0.01f) << "the breathing goes back and forth";
    EXPECT_FLOAT_EQ(ScaleOf("Menu/Achievement Btn"), 1.0f) << "menu buttons do not breathe";
}

// Guards against a second Show leaving the first pop-in running over the new delay.
TEST_F(KZUIHomePanelTest, EveryShowRestartsEveryButtonFromNothing) {
    panel->Show();
    StepSeconds(4.0);
    panel->Hide(true);
    // Longer than the 0.3 s fade. The assertion after it makes sure that the second Show starts
    // from a panel that is really inactive.
    StepSeconds(0.5);
    ASSERT_FALSE(panelNode->ActiveSelf());
    panel->Show();
    for (const PopIn& popIn : kSchedule)
        EXPECT_EQ(ScaleOf(popIn.path), 0.0f) << popIn.path << " after Hide and Show";
    // Runs just past the last delay of 1.5 s. The map is not const because the loop below reads it
    // with operator[].
    auto first = FirstGrowth(1.6);
    for (const PopIn& popIn : kSchedule)
        EXPECT_NEAR(first[popIn.path], popIn.delaySeconds, kFrame + 1e-6) << popIn.path;

    // Shown again while the pop-in is still under way: it starts over.
    panel->Show();
    // By now the daily reward, stage and daily challenge buttons, due at 0.3, 0.5 and 0.55 s, have
    // started, so there are running pop-ins for the next Show to replace.
    StepSeconds(0.6);
    panel->Show();
    EXPECT_EQ(ScaleOf("Stage Btn"), 0.0f);
    // Still short of the earliest delay of 0.3 s, so any scale above 0 can only come from the run
    // before, which would be at 0.85 s.
    StepSeconds(0.25);
    EXPECT_EQ(ScaleOf("Menu/Daily Reward Btn"), 0.0f) << "no stale pop-in writes over the new delay";
    EXPECT_EQ(ScaleOf("Stage Btn"), 0.0f);
    EXPECT_EQ(ScaleOf("More Games Btn"), 0.0f);
}

TEST_F(KZUIHomePanelTest, HideDuringThePopInFreezesTheButtonsWhileThePanelFades) {
    panel->Show();
    StepSeconds(0.7);  // the first menu button and the stage button are half way
    panel->Hide(true);
    // Taken right after Hide, with some buttons part grown and others still at 0. The later
    // comparisons are exact, so a single further write to a scale fails them.
    const std::vector<float> frozen = AllScales();
    EXPECT_GT(ScaleOf("Stage Btn"), 0.0f);
    EXPECT_EQ(ScaleOf("Infinity Btn"), 0.0f);
    // 0.1 s, a third of the fade.
    Step(6);
    EXPECT_TRUE(panelNode->ActiveSelf()) << "still fading out";
    EXPECT_EQ(AllScales(), frozen);
    // Goes well beyond the last delay of 1.5 s, so a pop-in that was still waiting when Hide came
    // would show itself.
    StepSeconds(3.0);
    EXPECT_FALSE(panelNode->ActiveSelf());
    EXPECT_EQ(AllScales(), frozen);
}

TEST_F(KZUIHomePanelTest, WithNoMenuButtonsTheAppWallButtonPopsInAfterAQuarterSecond) {
    // Emptied before Show, which has to work with the current number of menu buttons. The numbers
    // fit a quarter second per menu button plus one more: none gives 0.25 s, five give 1.5 s.
    panel->arrMenuBtn.clear();
    panel->Show();
    const auto first = FirstGrowth(0.5);
    ASSERT_TRUE(first.count("More Games Btn"));
    EXPECT_NEAR(first.at("More Games Btn"), 0.25, kFrame + 1e-6);
}

// The button pops in again every 10 s for as long as the screen is up, and not after Hide.
TEST_F(KZUIHomePanelTest, AppWallButtonPopsAgainEveryTenSecondsUntilHidden) {
    panel->Show();
    std::vector<double> pops;  // times at which the scale fell back to 0 and grew again
    float last = ScaleOf("More Games Btn");
    // 32 s hold the pops at 1.5, 11.5, 21.5 and 31.5 s; the next would come at 41.5 s.
    for (int f = 1; f <= static_cast<int>(32.0 * 60); ++f) {
        Step();
        const float now = ScaleOf("More Games Btn");
        // A new pop may fall back and grow again within one frame, so that 0 is never seen; a drop
        // of more than half the full size in one frame counts as well. Smaller dips are ignored.
        if (now > 0.0f && (last == 0.0f || now < last - 0.5f)) pops.push_back(f * kFrame);
        last = now;
    }
    ASSERT_EQ(pops.size(), 4u);
    for (std::size_t i = 0; i < pops.size(); ++i)
        EXPECT_NEAR(pops[i], 1.5 + 10.0 * static_cast<double>(i), 2 * kFrame + 1e-6) << "pop " << i;

    // Hides the button alone, half a second after its last pop, while the panel stays up.
    panel->adAppWallBtn->Hide();
    const float held = ScaleOf("More Games Btn");
    // Longer than the 10 s interval, so a repeat that was still alive would change the scale
    // before the check.
    StepSeconds(12.0);
    EXPECT_EQ(ScaleOf("More Games Btn"), held);
    EXPECT_FALSE(panel->adAppWallBtn->IsRoutineRunning("EnuShow"));
}

class KZUIHomePlayButtonTest : public KZUIHomePanelTest {
protected:
    // The game manager and the UI root are made before Show, because showing the panel puts it on
    // the root's stack. After 2.5 s both play buttons have finished popping in, the endless one at
    // 2 s, so a tap finds them at a usable size.
    void SetUp() override {
        KZUIHomePanelTest::SetUp();
        game = Make<KZGameManager>("Game Manager");
        game->currGameState = KZGameState::Home;
        container = Make<KZUIContainer>("UI");
        panel->Show();
        StepSeconds(2.5);
    }
    // Sends a finger through the input feed to the button's centre, so hit testing is part of the
    // test. Down and up each need a frame of their own.
    void Tap(const char* path) {
        const glm::vec2 at = Button(path)->GetComponent<rt::RectTransform>()->ViewCenter();
        ui.Feed().PressFinger(0, at);
        Step();
        ui.Feed().ReleaseFinger(0, at);
        Step();
    }
    KZGameManager* game = nullptr;
    KZUIContainer* container = nullptr;
};

TEST_F(KZUIHomePlayButtonTest, TheEndlessButtonStartsTheGameAtOnce) {
    Tap("Infinity Btn");
    EXPECT_EQ(Button("Infinity Btn")->GetComponent<rt::Button>()->ClickCount(), 1);
    EXPECT_EQ(game->currGameState, KZGameState::HomeEnd);
}

// Nothing sets container->stagePanel in this test. The click must still arrive, but the state, the
// stack and the panel stay as they were.
TEST_F(KZUIHomePlayButtonTest, WithoutStageSelectionTheStageButtonLeavesTheHomeScreenUp) {
    Tap("Stage Btn");
    EXPECT_EQ(Button("Stage Btn")->GetComponent<rt::Button>()->ClickCount(), 1);
    EXPECT_EQ(game->currGameState, KZGameState::Home);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(container->GetShownScenePanels(), std::list<KZUIScenePanel*>{panel});
}

// Back from stage selection must find the home screen still on the stack.
TEST_F(KZUIHomePlayButtonTest, TheStageButtonOpensStageSelectionAboveTheHomeScreen) {
    rt::Node* stageNode = canvas->CreateChild("Stage Panel");
    stageNode->AddComponent<rt::RectTransform>();
    // The components the panel works with are added before Create.
    stageNode->AddComponent<rt::CanvasGroup>();
    auto* stagePanel = stageNode->AddComponent<KZUIScenePanel>();
    stagePanel->Create();
    container->stagePanel = stagePanel;

    Tap("Stage Btn");
    EXPECT_EQ(game->currGameState, KZGameState::Home);
    // The list runs from the bottom screen to the top one. The home panel keeps its place in it
    // although it is no longer shown, which is what makes going back possible.
    EXPECT_EQ(container->GetShownScenePanels(), (std::list<KZUIScenePanel*>{panel, stagePanel}));
    EXPECT_FALSE(panel->IsShown());
    StepSeconds(0.5);
    EXPECT_FALSE(panelNode->ActiveSelf());

    // Going back takes two steps in this order: the top screen leaves the stack, then the one now
    // on top is shown again.
    container->HideLastShownScenePanel(true);
    container->ShowLastShownScenePanel();
    EXPECT_EQ(container->GetShownScenePanels(), std::list<KZUIScenePanel*>{panel});
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(ScaleOf("Infinity Btn"), 0.0f) << "coming back replays the pop-in";
}

TEST_F(KZUIHomePlayButtonTest, OnClickHomeToPlayStartsTheGame) {
    panel->OnClickHomeToPlay();
    EXPECT_EQ(game->currGameState, KZGameState::HomeEnd);
}

class KZUIHomeLinkTest : public KZUIHomePanelTest {
protected:
    void SetUp() override {
        KZUIHomePanelTest::SetUp();
        // Settings::Current is shared state, and the tests below load their own text into it;
        // TearDown puts this copy back.
        saved = rt::Settings::Current();
        panel->Show();
        StepSeconds(2.5);
    }
    void TearDown() override { rt::Settings::Current() = saved; }
    // Calls the button directly, without a finger or hit testing, since only the effect of the
    // click matters here.
    void Click(const char* path) { Button(path)->GetComponent<rt::Button>()->Click(); }
    rt::Settings saved;
};

TEST_F(KZUIHomeLinkTest, SiteStoreAndMoreGamesOpenTheStudioLinksFromTheSettings) {
    // Loaded after the panel was shown, so the buttons have to read their links when they are
    // clicked.
    ASSERT_TRUE(rt::Settings::Current().LoadText(
        R"({"links": {"makerSiteUrl": "https://site.example/", "makerStoreUrl": "https://store.example/dev"}})",
        "test settings"));
    // Has to exist before the first click, as it collects the addresses that are opened.
    rt::OpenUrlRecorder opened;
    Click("Site Btn");
    Click("Store Btn");
    Click("More Games Btn");
    // In click order. The store address appears twice because More Games opens the same link as
    // the store button.
    EXPECT_EQ(opened.Urls(), (std::vector<std::string>{"https://site.example/", "https://store.example/dev",
                                                       "https://store.example/dev"}));
}

TEST_F(KZUIHomeLinkTest, AMissingOrUnsafeLinkSettingOpensNothingAndSaysWhich) {
    // The site key is left out and the store link has the file scheme, so each click fails for a
    // different reason.
    ASSERT_TRUE(rt::Settings::Current().LoadText(R"({"links": {"makerStoreUrl": "file:///etc/passwd"}})",
                                                 "test settings"));
    rt::OpenUrlRecorder opened;
    rt::LogCapture log;
    Click("Site Btn");
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "links.makerSiteUrl")) << "names the missing key";
    Click("Store Btn");
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "OpenUrl: refused \"file:///etc/passwd\""));
    // Neither click may reach the recorder; logging the error is not enough.
    EXPECT_TRUE(opened.Urls().empty());
}

}  // namespace
}  // namespace home_test
