#include "platform/ui/GlyphAtlas.h"

#include <algorithm>

namespace rt {
namespace {
constexpr size_t kReservedShelves = 64;

// Shelves come in heights of whole steps, so glyphs of close sizes share them: a shelf is at most
// a step taller than its glyphs.
int ShelfHeight(int height) {
    const int step = height <= 64 ? 8 : 16;
    return (height + step - 1) / step * step;
}

uint32_t growths = 0;

std::shared_ptr<GlyphAtlas>& Current() {
    static std::shared_ptr<GlyphAtlas> atlas;
    return atlas;
}
}  // namespace

const std::shared_ptr<GlyphAtlas>& GlyphAtlas::Shared() {
    std::shared_ptr<GlyphAtlas>& atlas = Current();
    if (!atlas) atlas = std::make_shared<GlyphAtlas>();
    return atlas;
}

void GlyphAtlas::StartAfresh() {
    Current().reset();
}

GlyphAtlas::GlyphAtlas() : texture_(std::make_shared<rt::Texture>()) {
    texture_->name = "glyphs";
    // Coverage only: drawn as white with the coverage as alpha, a quarter of RGBA.
    texture_->image = Image(kWidth, kFirstHeight, PixelFormat::Alpha8);
    shelves_.reserve(kReservedShelves);
}

bool GlyphAtlas::Grow(int neededHeight) {
    Image& image = texture_->image;
    if (neededHeight > kMaxHeight) return false;
    // By whole steps rather than doubling: the atlas (and its copy on the GPU) is little taller
    // than the glyphs need, where a doubled one was up to half empty.
    const int height = std::max(image.height, (neededHeight + kGrowthStep - 1) / kGrowthStep * kGrowthStep);
    if (height == image.height) return true;
    // Rows below the old ones: every placed glyph keeps its pixels and its place.
    Image bigger(image.width, height, PixelFormat::Alpha8);
    std::copy(image.pixels.begin(), image.pixels.end(), bigger.pixels.begin());
    image = std::move(bigger);
    ++growths;
    return true;
}

uint32_t GlyphAtlas::Growths() {
    return growths;
}

bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    const int w = width + kPadding, h = ShelfHeight(height + kPadding);
    if (w > kWidth) return false;
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_)
        if (shelf.height == h && shelf.used + w <= kWidth) {
            best = &shelf;
            break;
        }
    if (!best) {
        if (!Grow(nextShelfY_ + h)) return false;
        shelves_.push_back({nextShelfY_, h, 0});
        nextShelfY_ += h;
        best = &shelves_.back();
    }
    x = best->used + kPadding / 2;
    y = best->y + kPadding / 2;
    best->used += w;
    return true;
}

}  // namespace rt
