// The game service's screens drawn for real (offscreen GL) on a phone, a tall phone and a
// tablet, with other players of this machine already on the leaderboard: the weekly top four on
// the result screen, the leaderboard screen with the player's row highlighted, the achievement
// screen, and the navigation bar's real rank at home. Set RT_SHOT_DIR to a folder to keep the
// pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "flow/KZConst.h"
#include "platform/core/LocalClock.h"
#include "platform/loop/Screen.h"
#include "platform/render/Image.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/Renderer.h"
#include "platform/services/EmbeddedGameService.h"
#include "platform/services/GameServiceStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/KZUIAchievementPanel.h"
#include "services/KZUIAchievementRow.h"
#include "services/KZUILeaderboardPanel.h"
#include "ui/result/ResultGameFixture.h"

namespace game_service_screenshot_test {
namespace {

// A run is brought to its end with a fixed score, and the same facts are then checked twice: as
// the JSON replies of driver commands and as pixels of the drawn frame. The other players are put
// into the store by the fixture's constructor, before the test body runs. Each Capture replaces
// the one shared picture that At reads, so a pixel belongs to the latest capture. The order of the
// steps counts, as each screen is reached from the one before.
struct ViewSize {
    const char* name;
    int width, height;
};

class GameServiceScreenshotTest : public result_test::ResultGameFixture,
                                  public ::testing::WithParamInterface<ViewSize> {
protected:
    // The size is set before the cache is cleared, so that constants worked out for another screen
    // are not used for this one. The destructor clears it again for the tests that follow in this
    // process.
    GameServiceScreenshotTest() {
        rt::Screen& screen = rt::Screen::Current();
        screen.width = screen.windowWidth = GetParam().width;
        screen.height = screen.windowHeight = GetParam().height;
        KZConst::ResetCache();
        // Three other players of this machine, two of them tied.
        rt::GameServiceStore store((dir / "cloud").string());
        store.Open();
        const int64_t now = rt::LocalClock::Current().NowTicks();
        const int64_t week = rt::GameServiceStore::WeekStartDay(now);
        // The scores are chosen around the player's 120: 412 stays above it and the two 87s tie
        // below, which gives the ranks 1, 2, 3 and 3.
        const std::pair<const char*, int64_t> others[] = {
            {"Sunny Otter 42", 412}, {"Brave Lynx 17", 87}, {"Merry Yak 63", 87}};
        int n = 0;
        for (const auto& [name, score] : others) {
            const std::string id = "other" + std::to_string(++n);
            store.SetPlayer(id, name);
            // The times lie just before now and one tick apart, at now - 999, now - 998 and now -
            // 997, so no two posts share a moment.
            store.ReportScore("cubetrek.score", id, score, week, now - 1000 + n);
        }
    }
    ~GameServiceScreenshotTest() override { KZConst::ResetCache(); }

    // The view's name is added, as in "leaderboard-phone", so the three sizes do not overwrite
    // each other's pictures.
    bool Capture(const std::string& name) {
        return rt::test::CaptureGameFrame(game->GetEngine(), name + "-" + GetParam().name, picture);
    }
    // The middle pixel of an element of the UI.
    rt::Color32 At(rt::Node* node, glm::vec2 fraction = glm::vec2(0.5f)) {
        glm::vec2 corners[4];  // bl, tl, tr, br
        node->GetComponent<rt::RectTransform>()->GetViewCorners(corners);
        // The fraction runs from the top left corner to the bottom right. For an element from
        // (100, 200) to (300, 260), {0.15, 0.5} gives the pixel (130, 230).
        const glm::vec2 p = corners[1] + (corners[3] - corners[1]) * fraction;
        return picture.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // Waiting for the service and stepping a frame take turns, so that a request made during one
    // frame is finished before the next. One round would not cover a screen that asks again after
    // its first answer.
    void Settle() {
        for (int i = 0; i < 20; ++i) {
            game->GetEmbeddedGameService()->WaitUntilIdle();
            driver->StepFrames(1);
        }
    }
    // Ranges instead of one exact colour leave room for blending and rounding in the drawing.
    // (230, 40, 100) passes, while white fails on its green.
    static bool IsAccent(rt::Color32 c) { return c.r > 220 && c.g < 70 && c.b > 70 && c.b < 140; }

    rt::Image picture;
};

TEST_P(GameServiceScreenshotTest, TheWeeklyTopFourTheLeaderboardAndTheAchievements) {
    rt::Renderer* renderer = game->GetEngine().GetBackend().AcquireRenderer();
    // Pixels need a real renderer; on a machine without one the test is skipped with the backend's
    // reason and does not fail.
    if (renderer == nullptr)
        GTEST_SKIP() << "no GL context: " << game->GetEngine().GetBackend().RendererProblem();
    StartFirstRun();
    // The score is put in directly and the death started by hand, so the result does not depend on
    // how the run is played.
    Data()->AddCurrentScore(120);
    Manager()->StartPlayDeadBeginState();
    ASSERT_TRUE(WaitUntil(4.0, [this] { return State() == "PlayEnd"; }));
    // Set while the state is still PlayEnd, so that the choice is in place before the result
    // screen comes up during the wait.
    Manager()->lureType = KZResultLureType::Leaderboard;
    Run("wait 4");
    Settle();
    ASSERT_TRUE(Capture("result-lure-leaderboard"));
    const nlohmann::json rows = Run("get leaderboard")["leaderboard"];
    EXPECT_EQ(rows[0]["name"], "Sunny Otter 42");
    EXPECT_EQ(rows[1]["score"], "120 points") << "the player's own score, second";
    EXPECT_EQ(rows[2]["rank"], "3");
    EXPECT_EQ(rows[3]["rank"], "3") << "a tie shares the rank";
    rt::Node* container = ResultNode("Lure Container/Leaderboard Container");
    ASSERT_TRUE(container->ActiveInHierarchy());
    EXPECT_TRUE(IsAccent(At(container->Find("Title Bar/Leaderboard Btn"), {0.15f, 0.5f})));

    // The lure's button opens the whole list over the result screen.
    ASSERT_EQ(Run("tap Leaderboard Btn")["hit"], "Leaderboard Btn");
    Run("wait 0.5");
    Settle();
    Run("wait 0.3");
    ASSERT_TRUE(Capture("leaderboard"));
    const nlohmann::json board = Run("get board")["board"];
    ASSERT_EQ(board["rows"].size(), 4u);
    EXPECT_EQ(board["scope"], "AllTime");
    KZUILeaderboardPanel* panel = KZUILeaderboardPanel::Instance();
    // Rows count from 0, so Row 1 is the second place that 120 points earn. Row 0 is checked as
    // well, to show that the accent marks the player's row and not the whole list.
    rt::Node* own = panel->GetNode()->Find("Scroll View/Viewport/Content/Row 1/Bg");
    EXPECT_TRUE(IsAccent(At(own, {0.05f, 0.5f}))) << "the player's row in the accent colour";
    EXPECT_FALSE(
        IsAccent(At(panel->GetNode()->Find("Scroll View/Viewport/Content/Row 0/Bg"), {0.05f, 0.5f})));
    Run("key escape");
    Run("wait 0.5");
    EXPECT_FALSE(panel->IsShown()) << "Escape closes it";
    // The key must close only the panel; the result screen beneath it is still needed for the Home
    // button.
    EXPECT_EQ(State(), "Result");

    // Home: the rank in the bar, and the achievement screen.
    ASSERT_EQ(Run("tap Home Btn")["hit"], "Home Btn");
    Run("wait 2.5");
    Settle();
    EXPECT_EQ(Run("get rank")["rank"], 2);
    ASSERT_TRUE(Capture("navi-rank"));
    ASSERT_EQ(Run("tap Achievement Btn")["hit"], "Achievement Btn");
    Run("wait 0.5");
    Settle();
    Run("wait 3");
    ASSERT_TRUE(Capture("achievements"));
    KZUIAchievementPanel* achievements = KZUIAchievementPanel::Instance();
    ASSERT_TRUE(achievements->IsShown());
    const rt::Text* percent = achievements->arrRow[0]->percentText;
    EXPECT_EQ(percent->text, "10%") << "one play of ten";
    // The sample is taken 5% in from the left, within the filled part even at 10% progress.
    EXPECT_TRUE(IsAccent(At(achievements->GetNode()->Find("Rows/Row 0/Bar/Fill"), {0.05f, 0.5f})));
}

// The shapes are 9:16, 9:20 and 3:4, so the layouts are drawn both taller and wider than on the
// plain phone.
INSTANTIATE_TEST_SUITE_P(Views, GameServiceScreenshotTest,
                         ::testing::Values(ViewSize{"phone", 1080, 1920}, ViewSize{"tall", 1080, 2400},
                                           ViewSize{"tablet", 1536, 2048}),
                         [](const ::testing::TestParamInfo<ViewSize>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace game_service_screenshot_test
