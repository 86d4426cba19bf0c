// The colour vision simulation: the red and green a red-green deficiency confuses come out
// alike, greys and blue-yellow contrasts stay, and the close-up copies the right pixels.
#include "colourvision/ColourVision.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using colourvision::Deficiency;

// Sum of the three channel differences, from 0 to 765. The bytes promote to int before
// subtracting, so a negative difference survives until std::abs.
int Distance(const unsigned char a[3], const unsigned char b[3]) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

class ColourVisionTest : public ::testing::TestWithParam<Deficiency> {};

TEST_P(ColourVisionTest, RedAndGreenOfEqualLightnessLookAlikeWhileGreysAndBlueStay) {
    // An olive green and an orange-red that differ by hue only, for these eyes.
    unsigned char red[3] = {200, 120, 40};
    unsigned char green[3] = {120, 150, 40};
    // SimulatePixel overwrites the pixel it is given, so the starting colours are kept here. They
    // lie 80 + 30 + 0 = 110 apart, so the simulated pair must end up less than 55 apart.
    const unsigned char redBefore[3] = {200, 120, 40}, greenBefore[3] = {120, 150, 40};
    colourvision::SimulatePixel(GetParam(), red);
    colourvision::SimulatePixel(GetParam(), green);
    EXPECT_LT(Distance(red, green), Distance(redBefore, greenBefore) / 2) << "the two come closer";

    for (const unsigned char level : {0, 90, 255}) {
        unsigned char grey[3] = {level, level, level};
        colourvision::SimulatePixel(GetParam(), grey);
        const unsigned char same[3] = {level, level, level};
        // The 6 is shared by the three channels, which leaves room for rounding of about 2 in
        // each.
        EXPECT_LE(Distance(grey, same), 6) << "grey " << int(level);
    }
    unsigned char blue[3] = {30, 60, 230};
    unsigned char yellow[3] = {240, 220, 40};
    colourvision::SimulatePixel(GetParam(), blue);
    colourvision::SimulatePixel(GetParam(), yellow);
    // Before the simulation the two are 210 + 160 + 190 = 560 apart.
    EXPECT_GT(Distance(blue, yellow), 300) << "blue and yellow still part";
}

INSTANTIATE_TEST_SUITE_P(Deficiencies, ColourVisionTest,
                         ::testing::Values(Deficiency::Deuteranopia, Deficiency::Protanopia),
                         [](const ::testing::TestParamInfo<Deficiency>& info) {
                             // gtest needs a unique name per value, so a third deficiency added to
                             // the list needs its own branch here.
                             return std::string(info.param == Deficiency::Deuteranopia ? "Deuteranopia"
                                                                                       : "Protanopia");
                         });

TEST(ColourVisionCropTest, TheCloseUpRepeatsEachPixelOfThePart) {
    rt::Image image(4, 3);
    // The first byte of each four-byte pixel holds its index, y * 4 + x, so a copied pixel tells
    // where it came from: (1, 1) is 5 and (2, 2) is 10.
    for (int i = 0; i < 12; ++i)
        image.pixels[static_cast<size_t>(i) * 4] = static_cast<unsigned char>(i);
    const rt::Image close = colourvision::CropAndZoom(image, 1, 1, 2, 2, 3);
    ASSERT_EQ(close.width, 6);
    ASSERT_EQ(close.height, 6);
    EXPECT_EQ(close.pixels[0], 5) << "(1, 1)";
    // At zoom 3, columns and rows 0 to 2 all come from the part's first pixel; (5, 5) falls in its
    // last.
    EXPECT_EQ(close.pixels[(2 * 6 + 2) * 4], 5) << "the same pixel, three times over";
    EXPECT_EQ(close.pixels[(5 * 6 + 5) * 4], 10) << "(2, 2)";
    // From column 3 of 4 only one column is left, whatever width is asked for.
    EXPECT_EQ(colourvision::CropAndZoom(image, 3, 2, 9, 9, 1).width, 1) << "clamped to the picture";
    EXPECT_FALSE(colourvision::DeficiencyFromName("tritanopia").has_value());
}

}  // namespace
