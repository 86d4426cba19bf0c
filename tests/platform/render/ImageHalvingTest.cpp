// Halving a picture averages each square of four pixels, counting each by how opaque it is.
#include <gtest/gtest.h>

#include "platform/render/ImageHalving.h"

namespace rt {
namespace {

TEST(ImageHalvingTest, AveragesFoursByTheirAlpha) {
    Image picture(4, 2);
    // Left square: red and blue opaque over a clear green pair; right square: all clear.
    picture.Set(0, 0, {255, 0, 0, 255});
    picture.Set(1, 0, {0, 0, 255, 255});
    picture.Set(0, 1, {0, 255, 0, 0});
    picture.Set(1, 1, {0, 255, 0, 0});
    for (int x = 2; x < 4; ++x)
        for (int y = 0; y < 2; ++y)
            picture.Set(x, y, {200, 100, 40, 0});
    ASSERT_TRUE(CanHalve(picture));
    Image half;
    HalveImage(picture, half);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.At(0, 0), (Color32{128, 0, 128, 128}))
        << "clear green adds no colour, only its lack of cover";
    EXPECT_EQ(half.At(1, 0), (Color32{200, 100, 40, 0}))
        << "a clear square keeps its colour for filtered edges";
}

TEST(ImageHalvingTest, OnlyEvenColourPicturesHalve) {
    EXPECT_FALSE(CanHalve(Image(3, 4)));
    EXPECT_FALSE(CanHalve(Image(4, 1)));
    EXPECT_FALSE(CanHalve(Image(4, 4, PixelFormat::Alpha8)));
    Image sizeOnly(4, 4);
    sizeOnly.pixels.clear();
    EXPECT_FALSE(CanHalve(sizeOnly)) << "no pixels in memory";
    EXPECT_TRUE(CanHalve(Image(2, 2)));
}

}  // namespace
}  // namespace rt
