// The stamina bar: it fills when play begins, drains at home, and its background flashes while
// stamina is below 30 %.
#include <gtest/gtest.h>

#include "HudFixture.h"

namespace hud_test {
namespace {

class StatBarTest : public HudFixture {
protected:
    void SetUp() override {
        Build();
        bar = canvas->staminaContainer;
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(bar->bgImg, nullptr);
        ASSERT_NE(bar->fgImg, nullptr);
    }
    KZTDCanvasStatBarContainer* bar = nullptr;
};

TEST_F(StatBarTest, FillsUpWhenPlayBeginsAndDrainsAtHome) {
    canvas->StartPlayBeginState();
    StepSeconds(0.15);
    EXPECT_GT(Fill(), 0.6f) << "easeOutQuad: fast at first";
    EXPECT_LT(Fill(), 1.0f);
    StepSeconds(0.15);
    EXPECT_EQ(Fill(), 1.0f);

    bar->SetCurrentPercent(0.5f);
    canvas->StartHomeBeginState();  // half full: drains in 0.25 s
    StepSeconds(0.1);
    EXPECT_GT(Fill(), 0.3f) << "easeInQuad: slow at first";
    StepSeconds(0.15);
    EXPECT_EQ(Fill(), 0.0f);
}

TEST_F(StatBarTest, LowStaminaFlashStartsOnceAndStopsAtThirtyPercent) {
    const glm::vec4 sceneColor = bar->bgColor;
    bar->SetCurrentPercent(0.35f);
    EXPECT_FALSE(bar->IsLackFocusing());

    bar->SetCurrentPercent(0.25f);
    EXPECT_TRUE(bar->IsLackFocusing());
    EXPECT_EQ(Fill(), 0.25f);
    StepSeconds(0.25);  // half a swing: 1 -> 0.5 (easeInOutQuad)
    const float midSwing = BgAlpha();
    EXPECT_NEAR(midSwing, 0.5f, 0.05f);

    // Further drops keep the same flash going instead of starting it again from 1.
    bar->SetCurrentPercent(0.2f);
    bar->SetCurrentPercent(0.1f);
    Step(1);
    EXPECT_LT(BgAlpha(), midSwing);
    Step(14);
    EXPECT_NEAR(BgAlpha(), 0.0f, 0.02f);
    StepSeconds(0.5);
    EXPECT_NEAR(BgAlpha(), 1.0f, 0.02f) << "ping-pong: back up";
    StepSeconds(0.25);
    EXPECT_NEAR(BgAlpha(), 0.5f, 0.05f) << "and on, endlessly";

    bar->SetCurrentPercent(0.3f);
    EXPECT_FALSE(bar->IsLackFocusing());
    EXPECT_EQ(BgAlpha(), 1.0f);
    StepSeconds(1.0);
    EXPECT_EQ(BgAlpha(), 1.0f);
    EXPECT_EQ(Fill(), 0.3f);
    // Only the alpha is animated: the colour stays the scene's.
    EXPECT_EQ(glm::vec3(bar->bgImg->color), glm::vec3(sceneColor));
}

// A run that ends while the bar flashes leaves no flashing bar behind.
TEST_F(StatBarTest, HomeAndPlayBeginStopTheFlash) {
    bar->SetCurrentPercent(1.0f);
    bar->SetCurrentPercent(0.1f);
    StepSeconds(0.3);
    canvas->StartHomeBeginState();
    EXPECT_FALSE(bar->IsLackFocusing());
    EXPECT_EQ(BgAlpha(), 1.0f);

    bar->SetCurrentPercent(1.0f);
    bar->SetCurrentPercent(0.1f);
    StepSeconds(0.3);
    canvas->StartPlayBeginState();
    EXPECT_FALSE(bar->IsLackFocusing());
    EXPECT_EQ(BgAlpha(), 1.0f);
}

}  // namespace
}  // namespace hud_test
