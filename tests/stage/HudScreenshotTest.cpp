// The play HUD drawn for real (hidden GL context): the score, the stamina bar, the "WAVE n"
// banner and the touch hints over a light sky, and the stage rules over the dark road.
// Set RT_UI_SHOT_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "HudFixture.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderFixture.h"
#include "stage/KZStageConditionData.h"
#include "stage/KZTDCanvasScoreContainer.h"
#include "stage/KZTDCanvasStageContainer.h"

namespace hud_test {
namespace {

// Renders the play HUD off screen and checks it by sampling pixels rather than by reading
// component values. A test puts a camera with a plain background behind the canvas, drives the
// canvas through its states, steps game time to a known point of the banner and then takes one
// picture. Element rectangles are turned into view pixels at the time of the check, so the
// expectations follow the layout instead of fixed coordinates. The colour tests use wide
// thresholds and the counts are lower bounds, which leaves room for smoothed glyph edges.
class HudScreenshotTest : public HudFixtureOn<rt::test::RenderFixture> {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the HUD
        // would still be built.
        if (IsSkipped()) return;
        Build(1080, 1920);
    }

    rt::Image Shot(const char* name) {
        engine.Step();  // fills the UI's draw list
        rt::Image image = Capture();
        // With the variable unset the picture stays in memory and the checks run just the same.
        if (const char* dir = std::getenv("RT_UI_SHOT_DIR"))
            rt::SavePng(std::filesystem::path(dir) / name, image);
        return image;
    }
    // A point of an element, as fractions of its rectangle, in view pixels.
    glm::ivec2 At(const std::string& path, glm::vec2 fraction = glm::vec2(0.5f)) const {
        glm::vec2 corners[4];
        // The fraction runs from the left and from the bottom: {0, 0} is the bottom-left corner
        // and {1, 0.5} the middle of the right edge.
        Child(path)->GetComponent<rt::RectTransform>()->GetViewCorners(corners);
        // Bottom-left, top-left, top-right, bottom-right; view y runs down.
        const glm::vec2 p = glm::mix(glm::mix(corners[0], corners[3], fraction.x),
                                     glm::mix(corners[1], corners[2], fraction.x), fraction.y);
        return {static_cast<int>(p.x), static_cast<int>(p.y)};
    }
    // Pixels in an element's rectangle that pass the test.
    template <class F>
    int Count(const rt::Image& image, const std::string& path, F test) const {
        glm::vec2 corners[4];
        Child(path)->GetComponent<rt::RectTransform>()->GetViewCorners(corners);
        int count = 0;
        // Rows run from the top edge, corner 1, to the bottom edge, corner 0, because view y grows
        // downwards. This takes the rectangle as upright; parts outside the picture are skipped,
        // so an element wholly off screen counts 0.
        for (int y = static_cast<int>(corners[1].y); y < static_cast<int>(corners[0].y); ++y)
            for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[3].x); ++x)
                if (x >= 0 && y >= 0 && x < image.width && y < image.height && test(image.At(x, y))) ++count;
        return count;
    }
    static bool White(rt::Color32 c) { return c.r > 235 && c.g > 235 && c.b > 235; }
    // Looser than White, so whatever passes White passes here too.
    static bool Light(rt::Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; }
    static bool Dark(rt::Color32 c) { return c.r < 90 && c.g < 90 && c.b < 110; }
};

TEST_F(HudScreenshotTest, EndlessPlayShowsScoreStaminaBannerAndHints) {
    AddCamera({0, 5, -10}, {20, 0, 0}, {0.70f, 0.88f, 0.98f, 1});
    game->currGameState = KZGameState::PlayBegin;
    // Set before the play state starts the banner, which has to read "WAVE 2".
    play->wave = 2;
    canvas->StartHomeBeginState();
    canvas->StartHomeEndState();
    canvas->StartPlayBeginState();
    KZTDCanvasScoreContainer* score = KZTDCanvasScoreContainer::Instance();
    score->currScoreText->SetValue(int64_t{1234});
    score->bestScoreText->SetValue(int64_t{5678});
    // Shot steps one more frame, so the slide out has just begun: 300 - 200 x (1/60)^2 is still
    // about 299.9, within the 2 pixels allowed below.
    StepSeconds(2.0);  // the banner rests in the middle
    // 0.62 lies between the two sample points below: 0.3 falls on the fill and 0.85 on the
    // background.
    canvas->staminaContainer->SetCurrentPercent(0.62f);

    const rt::Image image = Shot("hud-play.png");
    EXPECT_GT(Count(image, "Score Container/Curr Score", White), 3000) << "big white score digits";
    // The sky adds up to about (0.70 + 0.88 + 0.98) x 255 = 653, so bare sky cannot pass a limit
    // of 400.
    EXPECT_GT(Count(image, "Score Container/Curr Score", [](rt::Color32 c) { return c.r + c.g + c.b < 400; }),
              3000)
        << "with a shadow well darker than the sky";
    EXPECT_GT(Count(image, "Score Container/Best Container/Score", White), 300);

    const rt::Color32 fill =
        image.At(At("Stamina Container/Fg", {0.3f, 0.5f}).x, At("Stamina Container/Fg", {0.3f, 0.5f}).y);
    EXPECT_GT(fill.r, 200);
    EXPECT_GT(fill.g, 120);
    EXPECT_LT(fill.b, 100) << "an amber fill";
    const glm::ivec2 empty = At("Stamina Container/Fg", {0.85f, 0.5f});
    EXPECT_TRUE(Dark(image.At(empty.x, empty.y))) << "the dark background past the fill";

    const glm::ivec2 ribbon = At("Play Panel/Wave Info/Ribbon", {0.06f, 0.5f});
    const rt::Color32 pink = image.At(ribbon.x, ribbon.y);
    EXPECT_GT(pink.r, 200);
    // The low green limit also rules out a white letter or the sky at this point.
    EXPECT_LT(pink.g, 110) << "the accent ribbon";
    EXPECT_GT(Count(image, "Play Panel/Wave Info/Stand Up Text", White), 3000) << "bold white \"WAVE 2\"";
    const glm::ivec2 centre = At("Play Panel/Wave Info/Ribbon");
    EXPECT_NEAR(centre.x, image.width / 2, 2) << "the banner rests in the middle of the screen";

    EXPECT_GT(Count(image, "Play Panel/Tuto Left/Icon", White), 400) << "the brake hint";
    EXPECT_GT(Count(image, "Play Panel/Tuto Right/Icon", White), 400) << "the run hint";
    EXPECT_LT(At("Play Panel/Tuto Left").x, image.width / 2);
    EXPECT_GT(At("Play Panel/Tuto Right").x, image.width / 2);
    // The middle of the hint's right edge must lie within the picture, since a centre on screen
    // could still leave the icon cut off.
    EXPECT_GT(At("Play Panel/Tuto Right", {1, 0.5f}).x, 0);
    EXPECT_LT(At("Play Panel/Tuto Right", {1, 0.5f}).x, image.width) << "inside the screen";
}

TEST_F(HudScreenshotTest, StageRunShowsTheRulesInPlaceOfTheScore) {
    AddCamera({0, 5, -10}, {20, 0, 0}, {0.23f, 0.25f, 0.38f, 1});
    game->currGameState = KZGameState::PlayBegin;
    game->currStageLevel = 1;
    game->currStageNum = 4;
    canvas->StartHomeBeginState();
    canvas->StartHomeEndState();
    canvas->StartPlayBeginState();
    // The rules are filled in by hand, so the picture does not depend on the contents of a stage
    // file.
    KZStageConditionData condition;
    condition.cycle = 3;
    condition.canAccel = false;
    condition.canBrake = true;
    canvas->stageContainer->StartPlayBeginState(condition);
    canvas->stageContainer->SetCurrCycle(1);
    // The banner takes 2 s in and 1 s out, so 3.5 s leaves half a second to spare.
    StepSeconds(3.5);  // the banner has gone
    canvas->staminaContainer->SetCurrentPercent(0.2f);

    const rt::Image image = Shot("hud-stage.png");
    EXPECT_GT(Count(image, "Stage Container/Cycle/Curr", White), 2000);
    EXPECT_GT(Count(image, "Stage Container/Cycle/Target", Light), 200);
    EXPECT_GT(Count(image, "Stage Container/Rules/Accel/OX", White), 150) << "the X for running";
}

}  // namespace
}  // namespace hud_test
