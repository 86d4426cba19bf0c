/*
 * Halves an RGBA picture by averaging each 2 x 2 block, with colours weighted by alpha so that
 * clear pixels do not tint visible edges. HalveImage checks nothing itself and relies on the
 * conditions CanHalve tests.
 */
#include "platform/render/ImageHalving.h"

#include <cstdint>

namespace rt {

bool CanHalve(const Image& image) {
    return image.format == PixelFormat::Rgba8 && image.HasPixels() && image.width >= 2 && image.height >= 2 &&
           image.width % 2 == 0 && image.height % 2 == 0;
}

void HalveImage(const Image& image, Image& out) {
    // The source must be a different object from `out`, whose old pixels are gone after this line.
    out = Image(image.width / 2, image.height / 2, PixelFormat::Rgba8);
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    for (int y = 0; y < out.height; ++y) {
        const uint8_t* top = image.pixels.data() + static_cast<size_t>(2 * y) * rowBytes;
        const uint8_t* bottom = top + rowBytes;
        uint8_t* to = out.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width) * 4;
        for (int x = 0; x < out.width; ++x, top += 8, bottom += 8, to += 4) {
            const uint8_t* four[4] = {top, top + 4, bottom, bottom + 4};
            uint32_t alpha = 0, r = 0, g = 0, b = 0;
            for (const uint8_t* p : four) {
                alpha += p[3];
                // The largest sum, 4 * 255 * 255 = 260100, fits easily in 32 bits.
                r += static_cast<uint32_t>(p[0]) * p[3];
                g += static_cast<uint32_t>(p[1]) * p[3];
                b += static_cast<uint32_t>(p[2]) * p[3];
            }
            if (alpha == 0) {
                // All four clear: their plain average keeps the colour a filtered edge fades to.
                for (int c = 0; c < 3; ++c)
                    to[c] = static_cast<uint8_t>((four[0][c] + four[1][c] + four[2][c] + four[3][c] + 2) / 4);
                to[3] = 0;
                continue;
            }
            // Adding half the divisor rounds to nearest. One opaque pixel of red 255 among three
            // clear ones gives (65025 + 127) / 255 = 255, with alpha 257 / 4 = 64.
            to[0] = static_cast<uint8_t>((r + alpha / 2) / alpha);
            to[1] = static_cast<uint8_t>((g + alpha / 2) / alpha);
            to[2] = static_cast<uint8_t>((b + alpha / 2) / alpha);
            to[3] = static_cast<uint8_t>((alpha + 2) / 4);
        }
    }
}

}  // namespace rt
