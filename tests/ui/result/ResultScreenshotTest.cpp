// The result screen drawn for real (offscreen GL) over the game, on a phone, a tall phone and a
// tablet: after a first run's new best the score boxes, the badge, the continue buttons (the
// video one covered), the home button and the small share button with a picture of the run;
// after a stage clear the title, the name and the stage menu. Set RT_SHOT_DIR to a folder to
// keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ResultGameFixture.h"
#include "flow/KZConst.h"
#include "platform/loop/Screen.h"
#include "platform/render/Image.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"
#include "traffic/KZTDCarContainer.h"
#include "traffic/KZTDCarInfinityController.h"

namespace result_test {
namespace {

struct ViewSize {
    const char* name;
    int width, height;
};

class ResultScreenshotTest : public ResultGameFixture, public ::testing::WithParamInterface<ViewSize> {
protected:
    // The view is set before the game's first frame, so every screen lays out for it.
    ResultScreenshotTest() {
        rt::Screen& screen = rt::Screen::Current();
        screen.width = screen.windowWidth = GetParam().width;
        screen.height = screen.windowHeight = GetParam().height;
        KZConst::ResetCache();
    }
    ~ResultScreenshotTest() override { KZConst::ResetCache(); }

    // The picture's colour at a point of an element, as a fraction of its rectangle from its
    // top-left corner.
    rt::Color32 At(const std::string& path, glm::vec2 fraction = glm::vec2(0.5f)) {
        glm::vec2 corners[4];  // bl, tl, tr, br
        ResultNode(path)->GetComponent<rt::RectTransform>()->GetViewCorners(corners);
        const glm::vec2 p = corners[1] + (corners[3] - corners[1]) * fraction;
        return picture.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // The share of an element's rectangle whose pixels pass `test`.
    template <class Test>
    double ShareIn(const std::string& path, Test test) {
        glm::vec2 corners[4];
        ResultNode(path)->GetComponent<rt::RectTransform>()->GetViewCorners(corners);
        int passing = 0, all = 0;
        for (int y = static_cast<int>(corners[1].y); y < static_cast<int>(corners[3].y); y += 2)
            for (int x = static_cast<int>(corners[1].x); x < static_cast<int>(corners[3].x); x += 2) {
                ++all;
                passing += test(picture.At(x, y)) ? 1 : 0;
            }
        return all > 0 ? static_cast<double>(passing) / all : 0.0;
    }
    static bool Close(rt::Color32 c, int r, int g, int b, int tolerance = 24) {
        return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
               std::abs(c.b - b) <= tolerance;
    }

    bool Capture(const std::string& name) {
        return rt::test::CaptureGameFrame(game->GetEngine(), name + "-" + GetParam().name, picture);
    }
    bool HasRenderer() { return game->GetEngine().GetBackend().AcquireRenderer() != nullptr; }

    rt::Image picture;
};

TEST_P(ResultScreenshotTest, ShowsTheScoresTheOfferAndHome) {
    rt::Renderer* renderer = game->GetEngine().GetBackend().AcquireRenderer();
    if (renderer == nullptr)
        GTEST_SKIP() << "no GL context: " << game->GetEngine().GetBackend().RendererProblem();
    StartFirstRun();
    Data()->AddCurrentScore(42);
    DieAndReachResult();
    Run("wait 0.5");  // the count-up is over
    ASSERT_TRUE(Capture("result"));

    EXPECT_TRUE(rt::test::Near(At("Curr Score/Face", {0.1f, 0.5f}), {252, 19, 104, 255}, 24))
        << "the run's score on the accent colour";
    EXPECT_GT(ShareIn("Curr Score/Score", [](rt::Color32 c) { return Close(c, 255, 255, 255, 8); }), 0.02)
        << "white digits";
    EXPECT_GT(
        ShareIn("Curr Score/Emphasis", [](rt::Color32 c) { return c.r > 230 && c.g > 170 && c.b < 150; }),
        0.3)
        << "the gold new-best badge";
    EXPECT_TRUE(rt::test::Near(At("Best Score/Face", {0.5f, 0.15f}), {236, 238, 246, 255}, 12))
        << "the light best-score box";
    EXPECT_TRUE(rt::test::Near(At("Continue Container/Coin Btn/Face", {0.1f, 0.5f}), {255, 153, 28, 255}, 24))
        << "the amber coin button";
    // The covered video button is washed out: lighter than its blue, but still blue.
    const rt::Color32 video = At("Continue Container/Reward Video Btn/Face", {0.1f, 0.5f});
    EXPECT_GT(video.r, 120);
    EXPECT_GT(video.b, video.r + 40);
    EXPECT_TRUE(rt::test::Near(At("Continue Container/Home Btn/Face", {0.1f, 0.5f}), {64, 72, 120, 255}, 24))
        << "the navy home button";
}

// Play is captured (as in a window), so the small share button shows a picture of the road.
TEST_P(ResultScreenshotTest, ANewBestShowsItsEmphasisAndTheRunsPicture) {
    if (!HasRenderer()) GTEST_SKIP() << "no GL context: " << game->GetEngine().GetBackend().RendererProblem();
    StartFirstRun();
    Manager()->captureScreenshots = true;
    KZTDCarContainer::Instance()->infinityController->waveCarCount = 0;  // a quiet road to play on
    Run("wait 2");
    ASSERT_GE(Manager()->screenShotCount, 1);
    Data()->AddCurrentScore(1234);
    DieAndReachResultBegin();
    Manager()->lureType = KZResultLureType::CoinFree;
    Run("wait 2.5");  // everything has shown; the share button is on its second picture
    ASSERT_TRUE(Capture("result-endless-best"));

    EXPECT_TRUE(Data()->IsLastPlayScoreBest());
    EXPECT_GT(
        ShareIn("Curr Score/Emphasis", [](rt::Color32 c) { return c.r > 230 && c.g > 170 && c.b < 150; }),
        0.3)
        << "the gold new-best badge";
    // The window shows the road: dark asphalt in it, not the window's own pale art.
    EXPECT_GT(ShareIn("Small Share Btn/Window", [](rt::Color32 c) { return c.r < 120 && c.g < 120; }), 0.1)
        << "a picture of the run";
    EXPECT_TRUE(rt::test::Near(At("Small Share Btn/Badge", {0.5f, 0.15f}), {252, 19, 104, 255}, 24))
        << "the share badge";
    EXPECT_TRUE(rt::test::Near(At("Small Share Btn/Face", {0.5f, 0.01f}), {255, 255, 255, 255}, 8))
        << "the white frame";
}

TEST_P(ResultScreenshotTest, AStageClearShowsItsTitleNameAndMenu) {
    if (!HasRenderer()) GTEST_SKIP() << "no GL context: " << game->GetEngine().GetBackend().RendererProblem();
    StartStageRun(5);
    Manager()->captureScreenshots = true;
    Run("wait 1.5");  // a picture of the stage for the share button
    EndStageRun(true);
    Manager()->lureType = KZResultLureType::CoinFree;  // the small share button beside the titles
    Run("wait 2.5");
    ASSERT_TRUE(Capture("result-stage-clear"));

    EXPECT_GT(ShareIn("Stage Clear Text",
                      [](rt::Color32 c) { return Close(c, 252, 19, 104, 30) || Close(c, 255, 182, 39, 30); }),
              0.03)
        << "the clear title in its colours";
    EXPECT_GT(ShareIn("Stage Curr Name Text", [](rt::Color32 c) { return Close(c, 44, 48, 84, 30); }), 0.015)
        << "the stage's name";
    EXPECT_TRUE(
        rt::test::Near(At("Stage Menu Container/Home Btn/Face", {0.5f, 0.1f}), {64, 72, 120, 255}, 24))
        << "the navy home button";
    EXPECT_TRUE(
        rt::test::Near(At("Stage Menu Container/Retry Btn/Face", {0.5f, 0.1f}), {255, 153, 28, 255}, 24))
        << "the amber retry button";
    EXPECT_TRUE(
        rt::test::Near(At("Stage Menu Container/Next Btn/Face", {0.5f, 0.1f}), {252, 19, 104, 255}, 24))
        << "the next button, open";
    EXPECT_GT(ShareIn("Stage Menu Container/Next Btn/Title",
                      [](rt::Color32 c) { return Close(c, 255, 255, 255, 8); }),
              0.015)
        << "its title";
}

INSTANTIATE_TEST_SUITE_P(Views, ResultScreenshotTest,
                         ::testing::Values(ViewSize{"Phone", 1080, 1920}, ViewSize{"Tall", 900, 1980},
                                           ViewSize{"Tablet", 1536, 2048}),
                         [](const ::testing::TestParamInfo<ViewSize>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace result_test
