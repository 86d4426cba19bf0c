#pragma once
// A string drawn in a rectangle from a font's glyph atlas: size in canvas units, colour, one of
// nine alignments, line breaks ("\n") and optional word wrap within the rectangle's width, and an
// optional drop shadow (the same glyphs in another colour, offset, drawn first).
//
// The string is laid out again only when something that changes the layout changes (the text,
// font, size, alignment, wrap, line spacing or the rectangle's size); moving, tinting or fading
// the text reuses the layout. The text may be set directly (`text = ...`) or with SetText.
// Invalid UTF-8 shows as U+FFFD.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Alignment.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"

namespace rt {

class Text : public Graphic {
public:
    // The player's text size (1, 1.25, 1.5) for every text of the game, words with a term and
    // numbers or texts put together in code alike: each is drawn that much larger, up to
    // kLargeFontSize; titles already as large stay as they are, and so does a text whose scene
    // sets followsTextSize false. A text whose Localize fits it to its box comes down from there
    // as that fit decides; any other text comes down by itself, when its string at the larger
    // size would spill out of its rectangle, as far as it must but never below its own size.
    // Each text lays itself out again at its next draw.
    static constexpr int kLargeFontSize = 96;
    static void SetSizeScale(float scale);
    static float SizeScale();

    Text();
    std::string text;
    std::string fontFile;  // empty: the game's face
    int fontSize = 40;     // canvas units
    Alignment alignment = Alignment::UpperLeft;
    bool wrap = true;  // break lines at the rectangle's width (between words when it can)
    float lineSpacing = 1.0f;
    bool followsTextSize = true;
    bool fitsLargerSize = true;  // false: something else (its Localize) fits the text to its box
    bool shadow = false;
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 shadowOffset{1.0f, -1.0f};  // canvas units, y up

    // fontSize with the player's text size applied, as far as the string fits its rectangle (see
    // SetSizeScale): the size the glyphs are drawn at.
    int ShownFontSize() const;

    // Out of line: inlined into a caller with a literal, GCC 12 at -O3 warns of a copy it cannot
    // size (a false stringop-overflow).
    void SetText(std::string_view value);

    // The size the string takes unwrapped (width of the longest line, height of all lines).
    float PreferredWidth();
    float PreferredHeight();
    // Lines of the current layout.
    int LineCount();
    // How many times the string has been laid out (tests check that it is not done every frame).
    int LayoutCount() const { return layoutCount_; }
    const FontPtr& GetFont();

    void Emit(const UiDrawContext& context, DrawList2D& out) override;

    // Lays out for a rectangle of this size if anything changed since the last layout.
    void UpdateLayout(glm::vec2 rectSize);

private:
    struct PlacedGlyph {
        // Bitmap rectangle relative to the alignment point of the rectangle (its top-left corner
        // for UpperLeft, its centre for MiddleCenter, ...), canvas units, y up.
        UiRect area;
        int atlasX, atlasY, width, height;
    };
    struct Line {
        int begin, end;  // code points [begin, end)
        float width;
    };
    struct LayoutKey {
        std::string text;
        std::string fontFile;
        int fontSize = -1;
        Alignment alignment = Alignment::UpperLeft;
        bool wrap = false;
        float lineSpacing = 0.0f;
        glm::vec2 rectSize{-1.0f};
    };
    bool KeyMatches(glm::vec2 rectSize) const;
    // fontSize with the player's text size applied, before any fitting.
    int AskedFontSize() const;
    // Chooses the shown size for a rectangle of this size (fitsLargerSize), unless it already has.
    void FitLargerSize(glm::vec2 rectSize);
    // How much of its size the string may keep at `size` to fit the rectangle: 1 or more fits.
    float FitAt(int size, glm::vec2 rectSize);
    static constexpr int kFitTries = 3;
    bool FitKeyMatches(int asked) const;
    void Layout(glm::vec2 rectSize);
    // Splits the decoded string into lines no wider than `maxWidth` (where words allow).
    void BreakLines(Font& font, float maxWidth);
    void Decode();

    FontPtr font_;
    std::string fontFileLoaded_;
    int fontSizeLoaded_ = -1;
    LayoutKey key_;
    std::vector<PlacedGlyph> glyphs_;
    std::vector<char32_t> codePoints_;
    std::vector<float> penX_;  // per code point: its x within its line
    std::vector<Line> lines_;
    int lineCount_ = 0;
    int layoutCount_ = 0;
    LayoutKey preferredKey_;
    LayoutKey fitKey_;  // fontSize: the asked size the fit was made for
    int fitDesignedSize_ = -1;
    int fitSize_ = 0;
    float preferredWidth_ = 0.0f, preferredHeight_ = 0.0f;
};

}  // namespace rt
