/*
 * Checks how text is measured, laid out and turned into quads, and how letters of different sizes
 * share an atlas. The tests write straight to the public fields of a Text and then ask for a
 * width, a line count or a draw list, so the layout has to notice changed fields at that moment.
 * Placement is read from quad corners in window pixels, with y growing downwards. Cached fonts and
 * their atlas can outlast a test, so those that count drawn glyphs or watch the atlas grow clear
 * the cache first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace rt {
namespace {

class TextTest : public test::UiFixture {
protected:
    // The default box is centred on the canvas, so it covers x 40..1040 and y 860..1060 in the
    // window.
    Text* AddText(const std::string& value, glm::vec2 size = {1000, 200}) {
        auto* text = AddElement(canvasNode, "Text", {0, 0}, size)->AddComponent<Text>();
        text->text = value;
        text->fontSize = 60;
        return text;
    }
    const std::vector<Quad2D>& Draw() { return ui.BuildDrawList().Quads(); }
    static float Left(const Quad2D& q) { return q.corners[0].x; }
    static float Right(const Quad2D& q) { return q.corners[1].x; }
};

TEST_F(TextTest, WidthGrowsWithTheString) {
    Text* text = AddText("");
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 0.0f);
    float previous = 0.0f;
    // Each string extends the one before it, so the width must grow strictly at each step.
    for (const char* s : {"R", "Road", "Road Trot", "Road Trot WAVE 12"}) {
        text->text = s;
        const float width = text->PreferredWidth();
        EXPECT_GT(width, previous) << s;
        previous = width;
    }
    text->fontSize = 120;
    // The tenth of slack allows for glyph advances that do not scale exactly between two pixel
    // sizes.
    EXPECT_NEAR(text->PreferredWidth(), 2.0f * previous, previous * 0.1f)
        << "twice the size, twice the width";
    ASSERT_TRUE(text->GetFont());
    EXPECT_EQ(text->GetFont()->PixelSize(), 120);
}

TEST_F(TextTest, LaidOutAgainOnlyWhenItChanges) {
    Text* text = AddText("Best 76");
    Draw();
    const int first = text->LayoutCount();
    EXPECT_EQ(first, 1);
    for (int i = 0; i < 10; ++i) {
        text->color = {1, 0, 0, 0.1f * static_cast<float>(i)};
        text->GetNode()->GetComponent<RectTransform>()->anchoredPosition.x = static_cast<float>(i);
        text->GetNode()->SetLocalScale(glm::vec3(1.0f + 0.1f * static_cast<float>(i)));
        Draw();
    }
    EXPECT_EQ(text->LayoutCount(), first) << "colour, position and scale reuse the layout";
    text->SetText("Best 76");
    Draw();
    EXPECT_EQ(text->LayoutCount(), first);
    // Written to the field without SetText, so the change has to be found while drawing. The
    // second draw must reuse the new layout: one more in the count, not two.
    text->text = "Best 77";
    Draw();
    Draw();
    EXPECT_EQ(text->LayoutCount(), first + 1);
    text->alignment = Alignment::MiddleCenter;
    Draw();
    EXPECT_EQ(text->LayoutCount(), first + 2);
}

TEST_F(TextTest, WrapsBetweenWordsWithinTheRectangle) {
    Text* text = AddText("one two three four five six", {300, 600});
    // Nothing has been drawn yet, so asking for the line count must itself bring the layout up to
    // date.
    EXPECT_GT(text->LineCount(), 2);
    for (const Quad2D& q : Draw()) {
        EXPECT_GE(Left(q), 390.0f - 0.5f);  // the rectangle runs 390..690
        EXPECT_LE(Right(q), 690.0f + 0.5f);
    }
    text->wrap = false;
    EXPECT_EQ(text->LineCount(), 1);
    text->text = "a\nb\n\nc";
    EXPECT_EQ(text->LineCount(), 4) << "explicit breaks, an empty line kept";
    text->wrap = true;
    text->text = "Supercalifragilistic";  // one word wider than the line breaks inside it
    EXPECT_GT(text->LineCount(), 1);
}

TEST_F(TextTest, AlignmentPlacesTheBlock) {
    Text* text = AddText("Lv 1-7", {1000, 400});  // rectangle x 40..1040, y 760..1160 (window)
    // Bounds of the drawn letters as (left, right, top, bottom). The limits start inverted so that
    // the first quad replaces them; with no quads they stay at 1e9 and the checks fail.
    const auto extent = [&] {
        float lo = 1e9f, hi = -1e9f, top = 1e9f, bottom = -1e9f;
        for (const Quad2D& q : Draw()) {
            lo = std::min(lo, Left(q));
            hi = std::max(hi, Right(q));
            top = std::min(top, q.corners[0].y);
            bottom = std::max(bottom, q.corners[3].y);
        }
        return glm::vec4(lo, hi, top, bottom);
    };
    glm::vec4 e = extent();
    // The slack covers the gap between the edge of the box and the ink of a letter, which is
    // larger at the top of a line than at its side.
    EXPECT_NEAR(e.x, 40.0f, 8.0f);
    EXPECT_NEAR(e.z, 760.0f, 30.0f) << "upper left by default";
    text->alignment = Alignment::LowerRight;
    e = extent();
    EXPECT_NEAR(e.y, 1040.0f, 8.0f);
    EXPECT_GT(e.w, 1100.0f);
    text->alignment = Alignment::MiddleCenter;
    e = extent();
    // The middle of 40..1040 is 540 and that of 760..1160 is 960. Height gets more slack because
    // the ink need not fill its line evenly above and below.
    EXPECT_NEAR((e.x + e.y) * 0.5f, 540.0f, 6.0f);
    EXPECT_NEAR((e.z + e.w) * 0.5f, 960.0f, 20.0f);
}

TEST_F(TextTest, ShadowIsDrawnFirstInItsColour) {
    Text* text = AddText("77");
    text->color = {1, 1, 1, 0.5f};
    const size_t plain = Draw().size();
    ASSERT_EQ(plain, 2u);
    text->shadow = true;
    text->shadowColor = {0, 0, 0, 1};
    text->shadowOffset = {4, -4};
    const auto& quads = Draw();
    // Quads 0 and 1 are the shadows of the two letters and 2 and 3 the letters themselves, so
    // quads 0 and 2 belong to the same 7.
    ASSERT_EQ(quads.size(), 2 * plain);
    // The shadow's alpha of 1 is multiplied by the text's 0.5.
    EXPECT_EQ(quads[0].color, glm::vec4(0, 0, 0, 0.5f)) << "the shadow fades with the text";
    EXPECT_FLOAT_EQ(quads[0].corners[0].x - quads[2].corners[0].x, 4.0f);
    EXPECT_FLOAT_EQ(quads[0].corners[0].y - quads[2].corners[0].y, 4.0f);  // 4 down on the screen
    EXPECT_EQ(quads[2].texture, text->GetFont()->Atlas().get());
}

TEST_F(TextTest, Utf8AndMissingLettersNeverBreakIt) {
    Text* text = AddText("Caf\xC3\xA9 \xE2\x82\xAC \xD0\x96");  // accented, euro, Cyrillic
    EXPECT_GT(text->PreferredWidth(), 0.0f);
    EXPECT_EQ(Draw().size(), 6u) << "one quad per letter, none for blanks";
    text->text = std::string("ok\xFF\xC3", 4);  // a stray byte and a cut-off sequence
    EXPECT_GT(text->PreferredWidth(), 0.0f);
    EXPECT_FALSE(Draw().empty());
}

TEST_F(TextTest, FontsAreSharedAndAMissingFileFallsBack) {
    const FontPtr a = Font::Get("", 48);
    ASSERT_TRUE(a);
    EXPECT_EQ(Font::Get(Font::kGameFontFile, 48), a);
    EXPECT_NE(Font::Get("", 49), a);
    // The capture must exist before the font is asked for, or the error would be logged unheard.
    LogCapture log;
    const FontPtr fallback = Font::Get("/nonexistent/Face.ttf", 48);
    ASSERT_TRUE(fallback);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/Face.ttf"));
    EXPECT_GT(fallback->GetGlyph(U'A').width, 0);
}

TEST_F(TextTest, GlyphsAreDrawnOnceIntoTheAtlas) {
    Font::ClearCache();  // a fresh atlas, whatever earlier texts drew
    Text* text = AddText("abab");
    Draw();
    const FontPtr& font = text->GetFont();
    // Taken after the first draw, when a and b are in the atlas. "baba" needs nothing new, and
    // "abc" adds just the c.
    const int drawn = font->RasterisedCount();
    const uint32_t version = font->Atlas()->version;
    text->text = "baba";
    Draw();
    EXPECT_EQ(font->RasterisedCount(), drawn);
    EXPECT_EQ(font->Atlas()->version, version) << "no new pixels, no new upload";
    text->text = "abc";
    Draw();
    EXPECT_EQ(font->RasterisedCount(), drawn + 1);
    EXPECT_GT(font->Atlas()->version, version);
}

}  // namespace
}  // namespace rt

namespace rt {
namespace {

// Every size shares one atlas. A text that draws new letters can make it grow (taller, so every
// texture coordinate worked out before points elsewhere); the texts drawn earlier in the same
// list must still show their own letters, and sizes share the atlas without taking a page each.
TEST_F(TextTest, TextsDrawnBeforeTheAtlasGrowsStillShowTheirLetters) {
    // Without this, an atlas already enlarged by earlier texts could have room for the big letters
    // and would not grow.
    Font::ClearCache();
    Text* first = AddText("0");
    first->fontSize = 56;
    Draw();
    const int firstHeight = first->GetFont()->Atlas()->image.height;
    // Behind it in the list, a big text of many new letters: the atlas grows while the list fills.
    Text* big = AddText("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz", {4000, 400});
    big->fontSize = 300;
    // The "0" is first in the list, so its quad is made before the big letters enlarge the atlas
    // in this same draw.
    const std::vector<Quad2D>& quads = Draw();
    const Texture& atlas = *first->GetFont()->Atlas();
    ASSERT_EQ(&atlas, big->GetFont()->Atlas().get()) << "one atlas for every size";
    ASSERT_GT(atlas.image.height, firstHeight) << "the big letters made it grow";
    const Font::Glyph& zero = first->GetFont()->GetGlyph(U'0');
    ASSERT_FALSE(quads.empty());
    // Texture coordinate times current atlas size gives back the glyph's pixel position. A
    // coordinate left from a shorter atlas would fail: pixel row 64 is 0.25 of 256 rows but 0.125
    // of 512.
    EXPECT_EQ(quads[0].uvMin.x * static_cast<float>(atlas.image.width), static_cast<float>(zero.atlasX));
    EXPECT_EQ(quads[0].uvMin.y * static_cast<float>(atlas.image.height), static_cast<float>(zero.atlasY))
        << "the first text's quad points at its glyph in the atlas as it is now";
}

}  // namespace
}  // namespace rt
