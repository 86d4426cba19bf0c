#pragma once
// The one coverage texture that every font draws its glyphs into, whatever its face and size:
// a few dozen sizes of a few letters each would otherwise each hold a mostly empty atlas of
// their own, in memory and on the GPU. Glyphs are packed on shelves (rows of glyphs of about the
// same height); the texture grows downwards a step of rows at a time, so a placed glyph never
// moves, and texts work out their texture coordinates from its size when they draw.
#include <memory>
#include <vector>

#include "platform/render/Texture.h"

namespace rt {

class GlyphAtlas {
public:
    static constexpr int kWidth = 2048;
    static constexpr int kFirstHeight = 128;
    static constexpr int kGrowthStep = 128;  // rows added at a time
    static constexpr int kMaxHeight = 8192;
    static constexpr int kPadding = 2;  // keeps neighbours out of a glyph's filtered edge

    // The atlas new fonts draw into; StartAfresh gives later fonts a new one (tests), while fonts
    // made before keep theirs.
    static const std::shared_ptr<GlyphAtlas>& Shared();
    static void StartAfresh();

    GlyphAtlas();
    // Room for a glyph of width x height pixels: its top-left corner (inside the padding); false
    // when the atlas is full (kMaxHeight).
    bool Place(int width, int height, int& x, int& y);
    Image& Pixels() { return texture_->image; }
    const TexturePtr& Texture() const { return texture_; }
    // New pixels were drawn in: the GPU copy is renewed.
    void Changed() { texture_->version += 1; }
    // How often any atlas has grown so far: texture coordinates worked out before a growth are off.
    static uint32_t Growths();

private:
    struct Shelf {
        int y = 0, height = 0, used = 0;
    };
    bool Grow(int neededHeight);

    TexturePtr texture_;
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
};

}  // namespace rt
