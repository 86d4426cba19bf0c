#pragma once
// A typeface at one pixel size. Its glyphs are drawn, the first time a text asks for them, into
// the glyph atlas every font shares (GlyphAtlas: one coverage texture, drawn white). Texts in
// canvas units use the font whose pixel size is their size, so one canvas unit is one atlas pixel.
//
// Fonts come from a cache by (file, pixel size) and live until ClearCache (or the end of the
// program); all sizes of a file share one opened face (FontFace). A glyph the face lacks is taken
// from the fallback face (Noto), so accented and other scripts' letters still show. SDL_ttf works
// on the CPU only: this needs no window.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/Texture.h"
#include "platform/ui/FontFace.h"
#include "platform/ui/GlyphAtlas.h"

namespace rt {

class Font {
public:
    // The game's rounded face and the fallback for what it lacks (fonts-comfortaa, fonts-noto-core).
    static constexpr const char* kGameFontFile = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
    static constexpr const char* kFallbackFontFile = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
    static constexpr int kMinPixelSize = 1;
    static constexpr int kMaxPixelSize = 512;

    struct Glyph {
        // Place in the atlas, pixels; width or height 0 for blanks.
        int atlasX = 0, atlasY = 0, width = 0, height = 0;
        // Top-left of the bitmap relative to the pen: x right, y down from the line's top.
        int offsetX = 0, offsetY = 0;
        int advance = 0;
        bool fromFallback = false;
    };

    // The font for a file (empty: the game's face) at a pixel size (clamped to the range above).
    // Null, with the reason logged once per file, when neither the file nor the fallback opens.
    static std::shared_ptr<Font> Get(std::string_view file, int pixelSize);
    // Forgets every cached font and starts a new atlas for the next ones (tests). Fonts still
    // held elsewhere stay usable.
    static void ClearCache();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The glyph of a code point, drawn into the atlas on first use.
    const Glyph& GetGlyph(char32_t codePoint);
    int Kerning(char32_t left, char32_t right);

    int PixelSize() const { return pixelSize_; }
    int LineSkip() const { return lineSkip_; }  // baseline to baseline
    int Ascent() const { return ascent_; }
    const std::string& File() const { return file_; }
    const TexturePtr& Atlas() const { return atlas_->Texture(); }
    // Glyphs of this font drawn into the atlas so far.
    int RasterisedCount() const { return static_cast<int>(glyphs_.size()); }

private:
    Font(std::string file, int pixelSize, FontFacePtr primary, FontFacePtr fallback);
    Glyph Rasterise(char32_t codePoint);

    std::string file_;
    int pixelSize_;
    FontFacePtr primary_;
    FontFacePtr fallback_;  // or null
    int lineSkip_ = 0;
    int ascent_ = 0;
    std::shared_ptr<GlyphAtlas> atlas_;
    bool atlasFullReported_ = false;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace rt
