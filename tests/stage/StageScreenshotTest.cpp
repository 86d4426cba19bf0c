// The stage grid and a preview drawn for real (offscreen GL) over the game: with five stages
// cleared the grid shows cleared stages on the accent colour, the next one white with its play
// icon and the rest grey with a lock; the preview of stage 6 (one-way, no running, two cycles)
// shows its name, the one-way arrow, the amber warning beside the run rule and the play button.
// Set RT_SHOT_DIR to a folder to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "StageGameFixture.h"
#include "flow/KZConst.h"
#include "platform/loop/Screen.h"
#include "platform/render/Image.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "stage/KZUIStagePanel.h"
#include "stage/KZUIStagePreviewPanel.h"

namespace stage_test {
namespace {

struct ViewSize {
    const char* name;
    int width, height;
};

class StageScreenshotTest : public StageGameFixture, public ::testing::WithParamInterface<ViewSize> {
protected:
    // The view is set before the game's first frame, so every screen lays out for it.
    StageScreenshotTest() {
        rt::Screen& screen = rt::Screen::Current();
        screen.width = screen.windowWidth = GetParam().width;
        screen.height = screen.windowHeight = GetParam().height;
        KZConst::ResetCache();
    }
    ~StageScreenshotTest() override { KZConst::ResetCache(); }

    bool Capture(const std::string& name) {
        return rt::test::CaptureGameFrame(game->GetEngine(), name + "-" + GetParam().name, picture);
    }
    // The colour at a point of a node, as a fraction of its rectangle from the top-left corner.
    rt::Color32 At(const rt::Node* node, glm::vec2 fraction) {
        glm::vec2 corners[4];  // bl, tl, tr, br
        node->GetComponent<rt::RectTransform>()->GetViewCorners(corners);
        const glm::vec2 p = corners[1] + (corners[3] - corners[1]) * fraction;
        return picture.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    static const rt::Node* Grid(const std::string& path) {
        const rt::Node* node = KZUIStagePanel::Instance()->GetNode()->Find(path);
        EXPECT_NE(node, nullptr) << path;
        return node;
    }
    static const rt::Node* Preview(const std::string& path) {
        const rt::Node* node = KZUIStagePreviewPanel::Instance()->GetNode()->Find(path);
        EXPECT_NE(node, nullptr) << path;
        return node;
    }

    rt::Image picture;
};

TEST_P(StageScreenshotTest, TheGridAndAPreviewShowWhereAndHowTheyShould) {
    if (game->GetEngine().GetBackend().AcquireRenderer() == nullptr)
        GTEST_SKIP() << "no GL context: " << game->GetEngine().GetBackend().RendererProblem();
    ReachHome();
    Data()->SetClearStageNum(1, 5);
    Run("wait 1");
    ASSERT_EQ(Run("tap Stage Btn")["hit"], "Stage Btn");
    Run("wait 1");
    ASSERT_TRUE(Capture("stage-grid"));
    const std::string cells = "Scroll View/Viewport/Content/Stage Item Btn ";
    EXPECT_TRUE(rt::test::Near(At(Grid(cells + "3"), {0.5f, 0.12f}), {252, 19, 104, 255}, 20)) << "cleared";
    EXPECT_TRUE(rt::test::Near(At(Grid(cells + "6"), {0.2f, 0.15f}), {255, 255, 255, 255}, 6)) << "next";
    EXPECT_TRUE(rt::test::Near(At(Grid(cells + "6/Play Icon"), {0.4f, 0.5f}), {252, 19, 104, 255}, 30))
        << "the next stage's play icon";
    EXPECT_TRUE(rt::test::Near(At(Grid(cells + "7"), {0.2f, 0.15f}), {209, 212, 222, 255}, 10)) << "locked";
    EXPECT_TRUE(rt::test::Near(At(Grid(cells + "7/Lock"), {0.3f, 0.72f}), {140, 145, 168, 255}, 24))
        << "the lock's body";
    EXPECT_TRUE(rt::test::Near(At(Grid("Tab Lv 1"), {0.5f, 0.9f}), {252, 19, 104, 255}, 20))
        << "the level tab";

    ASSERT_EQ(Run("tap Stage Item Btn 6")["hit"], "Stage Item Btn 6");
    Run("wait 0.6");
    ASSERT_TRUE(Capture("stage-preview"));
    EXPECT_TRUE(rt::test::Near(At(Preview("Card"), {0.5f, 0.97f}), {255, 255, 255, 255}, 6))
        << "the white card";
    EXPECT_TRUE(rt::test::Near(At(Preview("Card/Arrow Dir"), {0.5f, 0.5f}), {59, 64, 97, 255}, 20))
        << "the one-way arrow's shaft";
    EXPECT_TRUE(rt::test::Near(At(Preview("Card/Play Btn"), {0.15f, 0.5f}), {252, 19, 104, 255}, 20));
    // The warning pulses between full and half size; beside its mark it is amber either way.
    const rt::Color32 warning = At(Preview("Card/Accel Row/Accel Noti Icon"), {0.35f, 0.78f});
    EXPECT_GT(warning.r, 220);
    EXPECT_GT(warning.g, 140);
    EXPECT_LT(warning.b, 120);
    EXPECT_EQ(KZUIStagePreviewPanel::Instance()->accelOXText->text, "X");
}

INSTANTIATE_TEST_SUITE_P(Views, StageScreenshotTest,
                         ::testing::Values(ViewSize{"Phone", 1080, 1920}, ViewSize{"Tall", 900, 1980},
                                           ViewSize{"Tablet", 1536, 2048}),
                         [](const ::testing::TestParamInfo<ViewSize>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace stage_test
