// The glyph atlas grows a step of rows at a time, only as far as its shelves reach, keeping what
// was placed; and says no once a glyph would take it past its greatest height.
#include <gtest/gtest.h>

#include "platform/ui/GlyphAtlas.h"

namespace rt {
namespace {

TEST(GlyphAtlasTest, GrowsByStepsToWhatItsShelvesNeed) {
    GlyphAtlas atlas;
    const int first = atlas.Texture()->image.height;
    int x = 0, y = 0;
    ASSERT_TRUE(atlas.Place(20, 30, x, y));
    atlas.Pixels().Set(x, y, {255, 255, 255, 200});
    EXPECT_EQ(atlas.Texture()->image.height, first) << "room enough on the first rows";

    // A shelf reaching past two steps and a quarter: the atlas grows to the next whole step, where
    // doubling would have made it four steps tall.
    const int tall = 2 * GlyphAtlas::kGrowthStep + GlyphAtlas::kGrowthStep / 4;
    ASSERT_TRUE(atlas.Place(20, tall, x, y));
    const int grown = atlas.Texture()->image.height;
    EXPECT_GT(grown, first);
    EXPECT_EQ(grown % GlyphAtlas::kGrowthStep, 0);
    EXPECT_LT(grown, y + tall + GlyphAtlas::kGrowthStep + 2 * GlyphAtlas::kPadding) << "not doubled";
    EXPECT_GE(grown, y + tall);
    EXPECT_EQ(atlas.Pixels().At(1, 1).a, 200) << "placed glyphs keep their pixels";

    EXPECT_FALSE(atlas.Place(20, GlyphAtlas::kMaxHeight, x, y)) << "taller than the atlas may grow";
    EXPECT_EQ(atlas.Texture()->image.height, grown);
}

}  // namespace
}  // namespace rt
