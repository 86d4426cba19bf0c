#include "platform/ui/Font.h"

#include <string_view>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <set>

#include "platform/core/Log.h"

namespace rt {
namespace {

// A handful of faces and sizes: a plain list, searched without building a key, so that a text
// laid out for the first time mid-run finds its font without allocating.
struct CachedFont {
    std::string file;
    int pixelSize;
    FontPtr font;
};
std::vector<CachedFont>& Cache() {
    static std::vector<CachedFont> cache;
    return cache;
}

// Says each problem with a font file once, not once per size or per text.
void ReportOnce(const std::string& key, const std::string& message) {
    static std::set<std::string> said;
    if (said.insert(key).second) Log::Error(message);
}

bool EnsureTtf() {
    static bool ready = false;
    if (ready) return true;
    // Opened once for the life of the program; fonts in the cache may be used until its end.
    if (TTF_Init() != 0) {
        ReportOnce("TTF_Init",
                   std::string("text: SDL_ttf could not start (") + TTF_GetError() + "); texts draw nothing");
        return false;
    }
    ready = true;
    return true;
}

}  // namespace

FontPtr Font::Get(std::string_view file, int pixelSize) {
    const std::string_view wanted = file.empty() ? std::string_view(kGameFontFile) : file;
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    auto& cache = Cache();
    for (const CachedFont& cached : cache)
        if (cached.pixelSize == pixelSize && cached.file == wanted) return cached.font;
    if (!EnsureTtf()) return nullptr;
    const std::string path(wanted);

    std::string why, fallbackWhy;
    FontFacePtr primary = FontFace::Open(path, pixelSize, why);
    FontFacePtr fallback =
        path == kFallbackFontFile ? nullptr : FontFace::Open(kFallbackFontFile, pixelSize, fallbackWhy);
    if (primary == nullptr) {
        if (fallback == nullptr) {
            ReportOnce(path,
                       "text: font \"" + path + "\" could not be opened (" + why +
                           ") and neither could the fallback \"" + kFallbackFontFile +
                           "\"; texts in it draw nothing (install fonts-comfortaa and fonts-noto-core)");
            return nullptr;
        }
        ReportOnce(path, "text: font \"" + path + "\" could not be opened (" + why + "); using \"" +
                             kFallbackFontFile + "\" instead");
        primary = std::move(fallback);
        fallback = nullptr;
    }
    FontPtr font(new Font(path, pixelSize, std::move(primary), std::move(fallback)));
    cache.push_back({path, pixelSize, font});
    return font;
}

void Font::ClearCache() {
    Cache().clear();
    FontFace::ClearCache();
    GlyphAtlas::StartAfresh();
}

Font::Font(std::string file, int pixelSize, FontFacePtr primary, FontFacePtr fallback)
    : file_(std::move(file)),
      pixelSize_(pixelSize),
      primary_(std::move(primary)),
      fallback_(std::move(fallback)),
      atlas_(GlyphAtlas::Shared()) {
    auto* face = static_cast<TTF_Font*>(primary_->At(pixelSize_));
    lineSkip_ = TTF_FontLineSkip(face);
    ascent_ = TTF_FontAscent(face);
    glyphs_.reserve(128);
    // Numbers change during play (scores, coins, counts); their glyphs are drawn now, so that a
    // digit shown for the first time mid-run costs no allocation.
    for (char32_t c : std::u32string_view(U"0123456789,.-+:% "))
        GetGlyph(c);
}

Font::~Font() = default;

const Font::Glyph& Font::GetGlyph(char32_t codePoint) {
    if (auto it = glyphs_.find(codePoint); it != glyphs_.end()) return it->second;
    return glyphs_.emplace(codePoint, Rasterise(codePoint)).first->second;
}

int Font::Kerning(char32_t left, char32_t right) {
    const Glyph& a = GetGlyph(left);
    const Glyph& b = GetGlyph(right);
    if (a.fromFallback || b.fromFallback) return 0;
    return TTF_GetFontKerningSizeGlyphs32(static_cast<TTF_Font*>(primary_->At(pixelSize_)), left, right);
}

Font::Glyph Font::Rasterise(char32_t codePoint) {
    Glyph glyph;
    auto* face = static_cast<TTF_Font*>(primary_->At(pixelSize_));
    auto* fallback = fallback_ ? static_cast<TTF_Font*>(fallback_->At(pixelSize_)) : nullptr;
    if (!TTF_GlyphIsProvided32(face, codePoint) && fallback && TTF_GlyphIsProvided32(fallback, codePoint)) {
        face = fallback;
        glyph.fromFallback = true;
    }
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(face, codePoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return glyph;
    glyph.advance = advance;

    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face, codePoint, SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) return glyph;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (surface == nullptr) return glyph;
    SDL_LockSurface(surface);
    auto alphaAt = [surface](int x, int y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            static_cast<ptrdiff_t>(y) * surface->pitch);
        return static_cast<uint8_t>(row[x] >> 24);
    };
    // Keep only the inked part; the rendered cell is as tall as the whole line.
    int x0 = surface->w, x1 = -1, y0 = surface->h, y1 = -1;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            if (alphaAt(x, y) != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 >= x0 && y1 >= y0) {
        const int w = x1 - x0 + 1, h = y1 - y0 + 1;
        int ax = 0, ay = 0;
        if (atlas_->Place(w, h, ax, ay)) {
            Image& image = atlas_->Pixels();
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    image.Set(ax + x, ay + y, Color32{255, 255, 255, alphaAt(x0 + x, y0 + y)});
            glyph.atlasX = ax;
            glyph.atlasY = ay;
            glyph.width = w;
            glyph.height = h;
            // The rendered cell starts at the pen (or left of it for a negative bearing) and at
            // the face's ascent line; line everything up on the main face's ascent.
            glyph.offsetX = x0 + std::min(0, minX);
            glyph.offsetY = y0 + (ascent_ - TTF_FontAscent(face));
            atlas_->Changed();
        } else if (!atlasFullReported_) {
            atlasFullReported_ = true;
            Log::Error("text: the glyph atlas is full (" + std::to_string(GlyphAtlas::kMaxHeight) +
                       " pixels high); further new letters of \"" + file_ + "\" at " +
                       std::to_string(pixelSize_) + "px draw as blanks");
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return glyph;
}

}  // namespace rt
