#pragma once
// Pixels in memory, rows from the top: RGBA, 8 bits a channel, or (glyph atlases) one byte of
// coverage a pixel, which reads and draws as white with that alpha.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rt {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color32&) const = default;
};

enum class PixelFormat : uint8_t { Rgba8, Alpha8 };

struct Image {
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::Rgba8;
    std::vector<uint8_t> pixels;  // width * height * BytesPerPixel() bytes

    Image() = default;
    Image(int w, int h, PixelFormat f = PixelFormat::Rgba8)
        : width(w), height(h), format(f), pixels(ByteCount(), 0) {}
    bool Empty() const { return width <= 0 || height <= 0; }
    int BytesPerPixel() const { return format == PixelFormat::Alpha8 ? 1 : 4; }
    // What `pixels` holds when the picture is in memory.
    size_t ByteCount() const {
        if (Empty()) return 0;
        return static_cast<size_t>(width) * static_cast<size_t>(height) *
               static_cast<size_t>(BytesPerPixel());
    }
    // A size and the pixels to go with it (a texture may keep only its size once on the GPU).
    bool HasPixels() const { return !Empty() && pixels.size() == ByteCount(); }

    Color32 At(int x, int y) const {
        const uint8_t* p = &pixels[Offset(x, y)];
        if (format == PixelFormat::Alpha8) return {255, 255, 255, p[0]};
        return {p[0], p[1], p[2], p[3]};
    }
    // An Alpha8 image keeps only the alpha.
    void Set(int x, int y, Color32 c) {
        uint8_t* p = &pixels[Offset(x, y)];
        if (format == PixelFormat::Alpha8) {
            p[0] = c.a;
            return;
        }
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }

private:
    size_t Offset(int x, int y) const {
        return (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
               static_cast<size_t>(BytesPerPixel());
    }
};

}  // namespace rt
