/*
 * Turns a UTF-8 string into textured quads for the draw list. Emit goes through UpdateLayout,
 * which first settles the font size when a larger one is asked for, then lays the text out again
 * only if its key has changed. Decode has to run before BreakLines, which fills the pen positions
 * and lines that Layout turns into glyph boxes. Measuring (FitAt, PreferredHeight) works in those
 * same buffers, so they hold whatever was measured last, while glyphs_ and lineCount_ keep the
 * last layout.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ui/RectTransform.h"

namespace rt {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
// Rectangle size changes smaller than this (float noise of animated anchors) keep the layout.
constexpr float kSizeTolerance = 0.01f;

// Appends the code points of a UTF-8 string; a malformed sequence becomes one U+FFFD.
void DecodeUtf8(std::string_view s, std::vector<char32_t>& out) {
    size_t i = 0;
    while (i < s.size()) {
        // The high bits of the first byte give the length, and each later byte adds six bits: E2
        // 82 AC starts as 0x2, becomes 0x82, then 0x20AC.
        const auto b0 = static_cast<unsigned char>(s[i]);
        int length = 0;
        char32_t cp = 0;
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        }
        if ((b0 & 0xE0) == 0xC0) {
            length = 2;
            cp = b0 & 0x1F;
        } else if ((b0 & 0xF0) == 0xE0) {
            length = 3;
            cp = b0 & 0x0F;
        } else if ((b0 & 0xF8) == 0xF0) {
            length = 4;
            cp = b0 & 0x07;
        }
        bool ok = length > 0 && i + static_cast<size_t>(length) <= s.size();
        for (int k = 1; ok && k < length; ++k) {
            const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((b & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (b & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        static constexpr char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        // The length picks the smallest value that needs that many bytes, so C0 80, which decodes
        // to 0, is refused as a two-byte form.
        if (ok && (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (ok) {
            out.push_back(cp);
            i += static_cast<size_t>(length);
        } else {
            out.push_back(kReplacement);
            // Only one byte is skipped, so the rest of a broken sequence is read again on its own:
            // E2 82 at the end of the string gives two U+FFFD.
            ++i;
        }
    }
}

// Decides both where a line may break and which trailing characters are left out of its width.
// Newlines are not included, as BreakLines handles them itself.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

}  // namespace

// Room for a short text from the start, so that a label or a score changing during play lays
// itself out again without growing its buffers.
constexpr size_t ReservedCodePoints = 32;

Text::Text() {
    glyphs_.reserve(ReservedCodePoints);
    codePoints_.reserve(ReservedCodePoints);
    penX_.reserve(ReservedCodePoints);
    lines_.reserve(4);
}

namespace {
// One value for all texts. It is read whenever a size is worked out, so a change reaches a text at
// its next UpdateLayout without any notice being sent.
float textSizeScale = 1.0f;
}  // namespace

// Zero, negative and NaN all fail the comparison and give the plain scale of 1.
void Text::SetSizeScale(float scale) {
    textSizeScale = scale > 0.0f ? scale : 1.0f;
}

float Text::SizeScale() {
    return textSizeScale;
}

// The size before any fitting. At a scale of 1.2 a 30 asks for 36, but scaling never takes a text
// past kLargeFontSize, and a text designed at that size or above is not scaled.
int Text::AskedFontSize() const {
    if (!followsTextSize || textSizeScale == 1.0f || fontSize >= kLargeFontSize) return fontSize;
    const int scaled = static_cast<int>(std::lround(static_cast<float>(fontSize) * textSizeScale));
    return std::min(scaled, kLargeFontSize);
}

int Text::ShownFontSize() const {
    const int asked = AskedFontSize();
    if (asked == fontSize || !fitsLargerSize) return asked;
    // fitSize_ counts only while the text, font and settings it was found for still hold; until
    // the next fit the asked size is used.
    return FitKeyMatches(asked) ? fitSize_ : asked;
}

// The rectangle is not compared here because ShownFontSize has none to give; FitLargerSize checks
// it separately.
bool Text::FitKeyMatches(int asked) const {
    return fitKey_.fontSize == asked && fitDesignedSize_ == fontSize && fitKey_.text == text &&
           fitKey_.fontFile == fontFile && fitKey_.wrap == wrap && fitKey_.lineSpacing == lineSpacing;
}

// Returns the part of `size` that would fit the rectangle, 1 or more meaning that it fits already.
// Three lines of height 40 count as 2.75, or 110 units, so a rectangle 88 high gives 0.8. A font
// that does not load returns 1, which ends the search.
float Text::FitAt(int size, glm::vec2 rectSize) {
    const FontPtr font = Font::Get(fontFile, size);
    if (!font) return 1.0f;
    Decode();
    BreakLines(*font, wrap ? rectSize.x : std::numeric_limits<float>::infinity());
    float width = 0.0f;
    for (const Line& line : lines_)
        width = std::max(width, line.width);
    const float lineHeight = static_cast<float>(font->LineSkip()) * lineSpacing;
    // A quarter line of slack for the font's own leading, as the fit of a bound text allows.
    const float lines = static_cast<float>(lines_.size()) - 0.25f;
    float fraction = lines > 0.0f ? rectSize.y / (lineHeight * lines) : 1.0f;
    // Width matters only without wrapping, as wrapped lines were already broken to the rectangle's
    // width. One unit of slack is allowed.
    if (!wrap && width > 0.0f) fraction = std::min(fraction, (rectSize.x + 1.0f) / width);
    return fraction;
}

void Text::FitLargerSize(glm::vec2 rectSize) {
    const int asked = AskedFontSize();
    if (asked == fontSize) return;
    if (FitKeyMatches(asked) && std::abs(fitKey_.rectSize.x - rectSize.x) < kSizeTolerance &&
        std::abs(fitKey_.rectSize.y - rectSize.y) < kSizeTolerance)
        return;  // fitted to this rectangle already
    fitKey_.text = text;
    fitKey_.fontFile = fontFile;
    fitKey_.fontSize = asked;
    fitKey_.wrap = wrap;
    fitKey_.lineSpacing = lineSpacing;
    fitKey_.rectSize = rectSize;
    fitDesignedSize_ = fontSize;
    // Glyphs grow nearly in proportion to the size, so the size that fits is found from the
    // asked one in a step or two: every size measured puts its letters into the atlas all fonts
    // share, so the fit measures few.
    fitSize_ = asked;
    for (int tries = 0; tries < kFitTries && fitSize_ > fontSize; ++tries) {
        const float fraction = FitAt(fitSize_, rectSize);
        if (fraction >= 1.0f) return;
        // From 48 with a fraction of 0.8 the next size is 38. The limit of fitSize_ - 1 makes each
        // try smaller even if rounding gave the same size back, and the result never goes below
        // the designed size.
        const int smaller =
            std::min(static_cast<int>(std::floor(static_cast<float>(fitSize_) * fraction)), fitSize_ - 1);
        fitSize_ = std::max(fontSize, smaller);
    }
    // The tries can run out on a size not yet measured, so it is checked once more; if it is still
    // too big, the designed size is used.
    if (fitSize_ > fontSize && FitAt(fitSize_, rectSize) < 1.0f) fitSize_ = fontSize;
}

void Text::SetText(std::string_view value) {
    if (text != value) text.assign(value);
}

// The size and file are noted even when the load gives null, so a missing font is not asked for
// again until one of them changes. The reference is to the member: a later call may put another
// font behind it.
const FontPtr& Text::GetFont() {
    const int size = ShownFontSize();
    if (size != fontSizeLoaded_ || fontFile != fontFileLoaded_) {
        font_ = Font::Get(fontFile, size);
        fontFileLoaded_ = fontFile;
        fontSizeLoaded_ = size;
    }
    return font_;
}

void Text::Decode() {
    codePoints_.clear();
    DecodeUtf8(text, codePoints_);
    // One pen position per code point; BreakLines fills in the values, measured from the start of
    // each line.
    penX_.resize(codePoints_.size());
}

// Splits the code points into lines of [begin, end), at newlines and wherever a letter would pass
// maxWidth; an infinite width leaves only the newlines. Empty text gives no lines.
void Text::BreakLines(Font& font, float maxWidth) {
    lines_.clear();
    const int count = static_cast<int>(codePoints_.size());
    if (count == 0) return;
    auto lineWidth = [&](int begin, int end) {
        // Up to the end of the last letter; trailing blanks do not count.
        for (int k = end - 1; k >= begin; --k)
            if (!IsSpace(codePoints_[static_cast<size_t>(k)]))
                return penX_[static_cast<size_t>(k)] +
                       static_cast<float>(font.GetGlyph(codePoints_[static_cast<size_t>(k)]).advance);
        return 0.0f;
    };
    int begin = 0;
    int i = 0;
    float pen = 0.0f;
    // Running up to i == count closes the last line, and gives "A\n" a second, empty line.
    while (i <= count) {
        if (i == count || codePoints_[static_cast<size_t>(i)] == U'\n') {
            lines_.push_back({begin, i, lineWidth(begin, i)});
            begin = i + 1;
            i = begin;
            pen = 0.0f;
            if (begin > count) break;
            continue;
        }
        const char32_t c = codePoints_[static_cast<size_t>(i)];
        if (i > begin) pen += static_cast<float>(font.Kerning(codePoints_[static_cast<size_t>(i - 1)], c));
        const Font::Glyph& glyph = font.GetGlyph(c);
        // The drawn glyph can reach further right than its advance, so the wider of the two has to
        // fit.
        const float right = pen + static_cast<float>(std::max(glyph.advance, glyph.offsetX + glyph.width));
        // Blanks may hang over the edge. Requiring i > begin leaves at least one character on each
        // line; without it a letter wider than maxWidth would break at the same place forever.
        if (right > maxWidth && i > begin && !IsSpace(c)) {
            // Break after the last blank of the line, or before this letter when a word is
            // wider than the whole line.
            int blank = -1;
            for (int k = i - 1; k > begin; --k)
                if (IsSpace(codePoints_[static_cast<size_t>(k)])) {
                    blank = k;
                    break;
                }
            const int end = blank > 0 ? blank : i;
            lines_.push_back({begin, end, lineWidth(begin, end)});
            // The blank at the break belongs to neither line. With advances of 10, no kerning and
            // maxWidth 35, "AB CD" breaks when C would end at 40: the first line is AB, 20 wide,
            // and C is placed again from 0.
            begin = blank > 0 ? blank + 1 : i;
            i = begin;
            pen = 0.0f;
            continue;
        }
        penX_[static_cast<size_t>(i)] = pen;
        pen += static_cast<float>(glyph.advance);
        ++i;
    }
}

// Glyphs are placed relative to the alignment point, so the height never matters and the width
// only when wrapping; otherwise a resized rectangle just moves the origin in Emit.
bool Text::KeyMatches(glm::vec2 rectSize) const {
    return key_.fontSize == ShownFontSize() && key_.alignment == alignment && key_.wrap == wrap &&
           key_.lineSpacing == lineSpacing && key_.text == text && key_.fontFile == fontFile &&
           (!wrap || std::abs(key_.rectSize.x - rectSize.x) < kSizeTolerance);
}

void Text::UpdateLayout(glm::vec2 rectSize) {
    // Comes first because it can change ShownFontSize, which KeyMatches and Layout both read.
    if (fitsLargerSize) FitLargerSize(rectSize);
    if (!KeyMatches(rectSize)) Layout(rectSize);
}

void Text::Layout(glm::vec2 rectSize) {
    ++layoutCount_;
    key_.text = text;
    key_.fontFile = fontFile;
    key_.fontSize = ShownFontSize();
    key_.alignment = alignment;
    key_.wrap = wrap;
    key_.lineSpacing = lineSpacing;
    key_.rectSize = rectSize;
    glyphs_.clear();
    lineCount_ = 0;
    const FontPtr& font = GetFont();
    if (!font) return;
    Decode();
    BreakLines(*font, wrap ? rectSize.x : std::numeric_limits<float>::infinity());
    lineCount_ = static_cast<int>(lines_.size());

    const float lineHeight = static_cast<float>(font->LineSkip()) * lineSpacing;
    const float blockHeight = lineHeight * static_cast<float>(lineCount_);
    const float fractionX = AlignmentFractionX(alignment);
    // Block top relative to the alignment point: the point is the rectangle's top, middle or bottom.
    const float blockTop = blockHeight * AlignmentFractionFromTop(alignment);
    for (int l = 0; l < lineCount_; ++l) {
        const Line& line = lines_[static_cast<size_t>(l)];
        const float lineLeft = -line.width * fractionX;
        // With y up, lines step downwards: three lines of height 40 aligned to the middle have a
        // blockTop of 60 and tops at 60, 20 and -20.
        const float lineTop = blockTop - lineHeight * static_cast<float>(l);
        for (int k = line.begin; k < line.end; ++k) {
            const Font::Glyph& g = font->GetGlyph(codePoints_[static_cast<size_t>(k)]);
            if (g.width == 0 || g.height == 0) continue;
            PlacedGlyph placed;
            placed.area.min.x = lineLeft + penX_[static_cast<size_t>(k)] + static_cast<float>(g.offsetX);
            placed.area.max.y = lineTop - static_cast<float>(g.offsetY);
            placed.area.max.x = placed.area.min.x + static_cast<float>(g.width);
            placed.area.min.y = placed.area.max.y - static_cast<float>(g.height);
            // Kept in atlas pixels, not texture coordinates, since the atlas can grow taller after
            // this layout.
            placed.atlasX = g.atlasX;
            placed.atlasY = g.atlasY;
            placed.width = g.width;
            placed.height = g.height;
            glyphs_.push_back(placed);
        }
    }
}

int Text::LineCount() {
    const RectTransform* rect = GetRectTransform();
    UpdateLayout(rect ? rect->Size() : glm::vec2(std::numeric_limits<float>::infinity()));
    return lineCount_;
}

float Text::PreferredWidth() {
    // Both measures are refreshed together under one key.
    PreferredHeight();
    return preferredWidth_;
}

// Measures the text without wrapping, whatever `wrap` says, so neither it nor the rectangle is
// part of the key.
float Text::PreferredHeight() {
    const bool same = preferredKey_.fontSize == ShownFontSize() && preferredKey_.lineSpacing == lineSpacing &&
                      preferredKey_.text == text && preferredKey_.fontFile == fontFile;
    if (same) return preferredHeight_;
    preferredKey_.text = text;
    preferredKey_.fontFile = fontFile;
    preferredKey_.fontSize = ShownFontSize();
    preferredKey_.lineSpacing = lineSpacing;
    preferredWidth_ = preferredHeight_ = 0.0f;
    const FontPtr& font = GetFont();
    if (!font) return 0.0f;
    Decode();
    BreakLines(*font, std::numeric_limits<float>::infinity());
    for (const Line& line : lines_)
        preferredWidth_ = std::max(preferredWidth_, line.width);
    preferredHeight_ = static_cast<float>(font->LineSkip()) * lineSpacing * static_cast<float>(lines_.size());
    return preferredHeight_;
}

void Text::Emit(const UiDrawContext& context, DrawList2D& out) {
    UpdateLayout(context.rect.Size());
    if (glyphs_.empty() || !font_) return;
    const Texture* atlas = font_->Atlas().get();
    // Read after UpdateLayout, as new glyphs may have made the atlas taller: a glyph at row 64 has
    // v 0.5 in a 128-high atlas and 0.25 in a 256-high one.
    const float atlasW = static_cast<float>(atlas->image.width);
    const float atlasH = static_cast<float>(atlas->image.height);
    const glm::vec2 origin{context.rect.min.x + context.rect.Width() * AlignmentFractionX(alignment),
                           context.rect.max.y - context.rect.Height() * AlignmentFractionFromTop(alignment)};
    const glm::vec4 face = DrawColor(context.groupAlpha);
    auto emitAll = [&](glm::vec2 offset, glm::vec4 color) {
        for (const PlacedGlyph& g : glyphs_) {
            const UiRect area{g.area.min + origin + offset, g.area.max + origin + offset};
            const glm::vec2 uvMin{static_cast<float>(g.atlasX) / atlasW,
                                  static_cast<float>(g.atlasY) / atlasH};
            const glm::vec2 uvMax{static_cast<float>(g.atlasX + g.width) / atlasW,
                                  static_cast<float>(g.atlasY + g.height) / atlasH};
            context.AddQuad(out, area, uvMin, uvMax, color, atlas);
        }
    };
    // The shadow goes in first so the face covers it, and takes the face's alpha so that both fade
    // together.
    if (shadow) {
        glm::vec4 shade = shadowColor;
        shade.a *= face.a;
        if (shade.a > 0.0f) emitAll(shadowOffset, shade);
    }
    if (face.a > 0.0f) emitAll(glm::vec2(0.0f), face);
}

}  // namespace rt
