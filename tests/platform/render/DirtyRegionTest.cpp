// The parts of a window to draw again: overlapping rectangles become one, and past the capacity
// the closest two do, so no pixel is drawn twice and a frame needs few passes.
#include "platform/render/DirtyRegion.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(DirtyRegionTest, OverlapsJoinAndNoPixelCountsTwice) {
    DirtyRegion region;
    region.Add({0, 0, 10, 10});
    region.Add({5, 5, 15, 15});  // overlaps: one rectangle around both
    ASSERT_EQ(region.Count(), 1);
    EXPECT_EQ(region[0], (PixelRect{0, 0, 15, 15}));
    region.Add({100, 100, 110, 110});
    region.Add(PixelRect{});  // nothing
    EXPECT_EQ(region.Count(), 2);
    EXPECT_EQ(region.Area(), 15 * 15 + 10 * 10);
    // A rectangle reaching both swallows them.
    region.Add({10, 10, 105, 105});
    ASSERT_EQ(region.Count(), 1);
    EXPECT_EQ(region[0], (PixelRect{0, 0, 110, 110}));
}

TEST(DirtyRegionTest, PastItsCapacityTheClosestJoin) {
    DirtyRegion region;
    for (int i = 0; i < DirtyRegion::kCapacity; ++i)
        region.Add({i * 100, 0, i * 100 + 10, 10});
    ASSERT_EQ(region.Count(), DirtyRegion::kCapacity);
    region.Add({312, 0, 320, 10});  // beside the last one
    EXPECT_EQ(region.Count(), DirtyRegion::kCapacity);
    EXPECT_EQ(region.Bounds(), (PixelRect{0, 0, 320, 10}));
    bool joined = false;
    for (int i = 0; i < region.Count(); ++i)
        joined = joined || region[i] == PixelRect{300, 0, 320, 10};
    EXPECT_TRUE(joined) << "the new one joined its neighbour, not a far one";
}

}  // namespace
}  // namespace rt
