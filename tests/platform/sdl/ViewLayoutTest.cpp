#include "platform/sdl/ViewLayout.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

struct LayoutCase {
    const char* name;
    int drawableWidth, drawableHeight, windowWidth;
    int width, height, offsetX, offsetY;
    float dpiScale;
};

class ViewLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// A wrong view rectangle stretches the game or puts touches in the wrong place.
TEST_P(ViewLayoutTest, KeepsAPhoneShapeCentredInTheWindow) {
    const LayoutCase& c = GetParam();
    const Screen s = ViewLayout::Fit(c.drawableWidth, c.drawableHeight, c.windowWidth);
    EXPECT_EQ(s.width, c.width);
    EXPECT_EQ(s.height, c.height);
    EXPECT_EQ(s.offsetX, c.offsetX);
    EXPECT_EQ(s.offsetY, c.offsetY);
    EXPECT_EQ(s.windowWidth, c.drawableWidth);
    EXPECT_EQ(s.windowHeight, c.drawableHeight);
    EXPECT_FLOAT_EQ(s.dpiScale, c.dpiScale);
    const float aspect = s.Aspect();
    EXPECT_GE(aspect, ViewLayout::kMinAspect - 0.01f);
    EXPECT_LE(aspect, ViewLayout::kMaxAspect + 0.01f);
    // A touch at the window's centre is at the view's centre.
    const glm::vec2 centre = s.WindowToView({c.drawableWidth / 2.0f, c.drawableHeight / 2.0f});
    EXPECT_NEAR(centre.x, s.width / 2.0f, 1.0f);
    EXPECT_NEAR(centre.y, s.height / 2.0f, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ViewLayoutTest,
    ::testing::Values(LayoutCase{"DefaultPortrait", 540, 960, 540, 540, 960, 0, 0, 1.0f},
                      LayoutCase{"ExactlySquarest", 768, 1024, 768, 768, 1024, 0, 0, 1.0f},
                      LayoutCase{"TallestAllowed", 500, 1100, 500, 500, 1100, 0, 0, 1.0f},
                      LayoutCase{"WideDesktopIsPillarboxed", 1920, 1080, 1920, 810, 1080, 555, 0, 1.0f},
                      LayoutCase{"SquareIsPillarboxed", 1000, 1000, 1000, 750, 1000, 125, 0, 1.0f},
                      LayoutCase{"VeryTallIsLetterboxed", 400, 1200, 400, 400, 880, 0, 160, 1.0f},
                      LayoutCase{"HiDpiCountsDrawablePixels", 1080, 1920, 540, 1080, 1920, 0, 0, 2.0f},
                      LayoutCase{"HiDpiWide", 3840, 2160, 1920, 1620, 2160, 1110, 0, 2.0f}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// A minimised window reports a drawable of nothing; the view must not become 0 pixels wide,
// or everything that divides by its size goes to infinity.
TEST(ViewLayoutEdgeTest, AnEmptyDrawableStillGivesAPositiveView) {
    const Screen s = ViewLayout::Fit(0, 0, 0);
    EXPECT_GE(s.width, 1);
    EXPECT_GE(s.height, 1);
    EXPECT_FLOAT_EQ(s.dpiScale, 1.0f);
}

}  // namespace
}  // namespace rt
