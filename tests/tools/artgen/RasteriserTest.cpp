// The art generator's drawing: covered area, smooth edges, corners and how layers blend.
#include "artgen/Rasteriser.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ArtTestDraw.h"

namespace artgen {
namespace {

using test::CoveredArea;
using test::DrawFirst;
using test::OneImage;

constexpr double kPi = 3.14159265358979;

// The covered share of every pixel adds up to the shape's area; an off-grid centre makes sure
// no lucky alignment hides a wrong edge.
TEST(ArtRasteriser, CircleCoversItsAreaWithAOnePixelEdge) {
    const rt::Image image = DrawFirst(
        OneImage("128", R"({ "shape": "circle", "center": [64.3, 63.7], "radius": 40, "fill": "#FF0000" })"));
    EXPECT_NEAR(CoveredArea(image), kPi * 40 * 40, kPi * 40 * 40 * 0.002);
    EXPECT_EQ(image.At(64, 64), (rt::Color32{255, 0, 0, 255}));
    EXPECT_EQ(image.At(2, 2).a, 0);

    // Along every row through the disc, at most two pixels on each side are partly covered, and
    // coverage only rises towards the middle.
    for (int y = 30; y < 98; ++y) {
        int partial = 0;
        for (int x = 0; x < 64; ++x) {
            const uint8_t a = image.At(x, y).a;
            partial += (a > 0 && a < 255) ? 1 : 0;
            if (x > 0) {
                EXPECT_GE(a, image.At(x - 1, y).a) << "row " << y << " column " << x;
            }
        }
        EXPECT_LE(partial, 2) << "row " << y;
    }
    // A pixel whose centre lies on the outline is half covered.
    const rt::Image onEdge =
        DrawFirst(OneImage("64", R"({ "shape": "circle", "center": [32.5, 32.5], "radius": 20 })"));
    EXPECT_NEAR(onEdge.At(52, 32).a, 128, 2);  // centre x = 52.5 is the rightmost point
}

TEST(ArtRasteriser, RoundedRectangleCornersAreCutByTheirRadius) {
    // 100 x 60 from (14, 34) to (114, 94), corners of radius 20
    const rt::Image image =
        DrawFirst(OneImage("128", R"({ "shape": "rect", "size": [100, 60], "radius": 20 })"));
    EXPECT_NEAR(CoveredArea(image), 100 * 60 - (4 - kPi) * 20 * 20, 3.0);
    EXPECT_EQ(image.At(14, 34).a, 0);  // the square corner is outside the rounding
    EXPECT_EQ(image.At(113, 93).a, 0);
    EXPECT_EQ(image.At(64, 34).a, 255);  // straight edges are on the pixel grid: fully covered
    EXPECT_EQ(image.At(14, 64).a, 255);
    EXPECT_EQ(image.At(64, 33).a, 0);
    // On the corner's diagonal, coverage falls from full to none within two pixels of the arc:
    // the arc crosses it 20 * (sqrt 2 - 1) = 8.28 units in from the square corner.
    const float at = 14 + 20 - 20 / std::sqrt(2.0f);
    EXPECT_EQ(image.At(static_cast<int>(at) + 2, 34 + static_cast<int>(at - 14) + 2).a, 255);
    EXPECT_EQ(image.At(static_cast<int>(at) - 2, 34 + static_cast<int>(at - 14) - 2).a, 0);

    // One radius per corner: top-left, top-right, bottom-right, bottom-left.
    const rt::Image mixed =
        DrawFirst(OneImage("128", R"({ "shape": "rect", "size": [100, 60], "radius": [0, 20, 0, 20] })"));
    EXPECT_EQ(mixed.At(14, 34).a, 255);
    EXPECT_EQ(mixed.At(113, 34).a, 0);
    EXPECT_EQ(mixed.At(113, 93).a, 255);
    EXPECT_EQ(mixed.At(14, 93).a, 0);
}

struct BlendCase {
    const char* name;
    const char* layers;
    rt::Color32 expected;  // at the picture's middle
};

void PrintTo(const BlendCase& c, std::ostream* out) {
    *out << c.name;
}

class ArtRasteriserBlend : public ::testing::TestWithParam<BlendCase> {};

TEST_P(ArtRasteriserBlend, MiddlePixel) {
    const rt::Image image = DrawFirst(OneImage("16", GetParam().layers));
    const rt::Color32 got = image.At(8, 8);
    const rt::Color32 want = GetParam().expected;
    for (int channel = 0; channel < 4; ++channel)
        EXPECT_NEAR((&got.r)[channel], (&want.r)[channel], 1) << "channel " << channel;
}

// A full-picture square under the test layers; 16 px pictures, so [8, 8] is well inside.
#define SQUARE R"("shape": "rect", "size": [16, 16])"

INSTANTIATE_TEST_SUITE_P(
    Layers, ArtRasteriserBlend,
    ::testing::Values(
        BlendCase{"HalfWhiteOverRed",
                  "{" SQUARE R"(, "fill": "#FF0000" }, {)" SQUARE R"(, "fill": "#FFFFFF80" })",
                  {255, 128, 128, 255}},
        BlendCase{"OpacityMultipliesAlpha",
                  "{" SQUARE R"(, "fill": "#FF0000" }, {)" SQUARE R"(, "fill": "#0000FF", "opacity": 0.25 })",
                  {191, 0, 64, 255}},
        // Straight, not premultiplied: half-transparent blue keeps its full blue.
        BlendCase{"HalfBlueAlone", "{" SQUARE R"(, "fill": "#0000FF80" })", {0, 0, 255, 128}},
        BlendCase{"TwoHalvesMakeThreeQuarters",
                  "{" SQUARE R"(, "fill": "#FF000080" }, {)" SQUARE R"(, "fill": "#0000FF80" })",
                  {85, 0, 170, 191}},
        BlendCase{"EraseMakesAHole",
                  "{" SQUARE R"(, "fill": "#FF0000" }, { "shape": "circle", "radius": 4, "blend": "erase" })",
                  {255, 0, 0, 0}},
        BlendCase{"HalfEraseHalvesAlpha",
                  "{" SQUARE R"(, "fill": "#00FF00" }, {)" SQUARE
                  R"(, "fill": "#00000080", "blend": "erase" })",
                  {0, 255, 0, 127}},
        BlendCase{"AtopKeepsCoverage",
                  "{" SQUARE R"(, "fill": "#FF000080" }, {)" SQUARE
                  R"(, "fill": "#FFFFFF", "blend": "atop" })",
                  {255, 255, 255, 128}},
        BlendCase{"AtopPaintsNothingOnEmpty",
                  R"({ "shape": "circle", "center": [2, 2], "radius": 1 }, {)" SQUARE
                  R"(, "fill": "#FFFFFF", "blend": "atop" })",
                  {255, 255, 255, 0}},
        BlendCase{"OutsideStrokeGrowsTheShape",
                  R"({ "shape": "circle", "center": [2, 2], "radius": 2, "fill": "#FFFFFF",
                                                    "stroke": { "width": 10, "color": "#000000" } })",
                  {0, 0, 0, 255}},
        BlendCase{"InsideStrokeOverFill",
                  R"({ "shape": "circle", "radius": 6, "fill": "#FFFFFF",
                                               "stroke": { "width": 8, "color": "#0000FF", "position": "inside" } })",
                  {0, 0, 255, 255}},
        BlendCase{"ShadowShowsBesideTheShape",
                  R"({ "shape": "rect", "center": [4, 8], "size": [8, 16], "fill": "#FFFFFF",
                                                   "shadow": { "offset": [8, 0], "color": "#00000080" } })",
                  {0, 0, 0, 128}},
        BlendCase{"LinearGradientMiddle",
                  "{" SQUARE R"(, "fill": { "gradient": "linear", "from": [0, 8], "to": [16, 8],
                                              "stops": [[0, "#000000"], [1, "#FFFFFF"]] } })",
                  {135, 135, 135, 255}},  // x = 8.5 of 16
        // Fading to transparent black fades the alpha only, never darkens the colour.
        BlendCase{"GradientToTransparentKeepsColour",
                  "{" SQUARE R"(, "fill": { "gradient": "radial", "center": [8, 8],
                                                          "radius": 1.414, "stops": [[0, "#FF8000"], [1, "#00000000"]] } })",
                  {255, 128, 0, 128}}),
    [](const ::testing::TestParamInfo<BlendCase>& info) { return std::string(info.param.name); });

#undef SQUARE

// Filtering mixes in the colour of transparent neighbours, so they carry the drawn colour.
TEST(ArtRasteriser, TransparentPixelsTakeTheColourNextToThem) {
    const rt::Image image =
        DrawFirst(OneImage("32", R"({ "shape": "circle", "radius": 8, "fill": "#20C040" })"));
    EXPECT_EQ(image.At(16, 6), (rt::Color32{0x20, 0xC0, 0x40, 0}));  // two pixels above the disc
    EXPECT_EQ(image.At(0, 0), (rt::Color32{0x20, 0xC0, 0x40, 0}));   // far away: the average colour
}

// Turns, copies and cut-outs land where the description says.
TEST(ArtRasteriser, RotationRepeatAndCut) {
    // A bar along +x from the middle, turned 90 degrees (clockwise on screen): it points down.
    const rt::Image turned = DrawFirst(OneImage(
        R"(64, "units": 64)",
        R"({ "shape": "rect", "center": [48, 32], "size": [24, 8], "pivot": [32, 32], "rotation": 90 })"));
    EXPECT_EQ(turned.At(32, 50).a, 255);
    EXPECT_EQ(turned.At(50, 32).a, 0);
    // Four copies of the bar, a quarter turn apart, with a hole in the middle.
    const rt::Image cross =
        DrawFirst(OneImage("64", R"({ "shape": "rect", "center": [48, 32], "size": [32, 8],
                                                       "repeat": { "count": 4 }, "cut": [ { "shape": "circle", "radius": 6 } ] })"));
    for (auto [x, y] : {std::pair{56, 32}, {8, 32}, {32, 56}, {32, 8}})
        EXPECT_EQ(cross.At(x, y).a, 255) << x << "," << y;
    EXPECT_EQ(cross.At(32, 32).a, 0);
    EXPECT_EQ(cross.At(56, 56).a, 0);
}

}  // namespace
}  // namespace artgen

namespace artgen {
namespace {

// Two pictures of one description, the second from "origin" one width in, are exactly the two
// halves of the picture drawn whole: a wide picture cut in two joins without a seam.
TEST(ArtRasteriser, HalvesDrawnFromTheirOriginsMakeTheWholePicture) {
    const std::string layers = R"(
        { "shape": "rect", "center": [100, 25], "size": [200, 50],
          "fill": { "gradient": "linear", "from": [0, 0], "to": [200, 50], "stops": [[0, "#204080"], [1, "#F0C040"]] } },
        { "shape": "circle", "center": [99.3, 26], "radius": 17, "fill": "#FF3366" },
        { "shape": "line", "points": [[20, 40], [180, 8]], "width": 3, "fill": "#FFFFFF", "rotation": 4 })";
    auto picture = [&](const std::string& size, int units, const std::string& origin) {
        return DrawFirst(R"({ "layerSets": { "art": [ )" + layers +
                         R"( ] }, "images": [ { "name": "Textures/Test", "size": )" + size +
                         R"(, "units": )" + std::to_string(units) + R"(, "origin": )" + origin +
                         R"(, "layers": [ { "use": "art" } ] } ] })");
    };
    const rt::Image whole = picture("[256, 64]", 200, "[0, 0]");
    const rt::Image left = picture("[128, 64]", 100, "[0, 0]");
    const rt::Image right = picture("[128, 64]", 100, "[100, 0]");
    int differing = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x) {
            const rt::Color32 l = left.At(x, y), r = right.At(x, y);
            const rt::Color32 wl = whole.At(x, y), wr = whole.At(x + 128, y);
            for (auto [a, b] : {std::pair{l, wl}, std::pair{r, wr}})
                differing += std::abs(a.r - b.r) > 1 || std::abs(a.g - b.g) > 1 || std::abs(a.b - b.b) > 1 ||
                                     std::abs(a.a - b.a) > 1
                                 ? 1
                                 : 0;
        }
    EXPECT_EQ(differing, 0);
    // The disc straddles the cut: its two sides are in the two halves.
    EXPECT_EQ(left.At(127, 33), (rt::Color32{255, 51, 102, 255}));
    EXPECT_EQ(right.At(0, 33), (rt::Color32{255, 51, 102, 255}));
}

}  // namespace
}  // namespace artgen
