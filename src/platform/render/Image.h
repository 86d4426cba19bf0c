/*
 * Holds a picture as one tightly packed byte array that At and Set index directly, so callers must
 * keep x and y inside the picture.
 */
#pragma once
// Pixels in memory: RGBA, 8 bits a channel, rows from the top.
#include <cstdint>
#include <vector>

namespace rt {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color32&) const = default;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes

    Image() = default;
    // All bytes start at 0, which is transparent black, whereas a default Color32 is opaque.
    Image(int w, int h)
        : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}
    bool Empty() const { return width <= 0 || height <= 0; }
    Color32 At(int x, int y) const {
        // Rows have no padding: at width 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
        const uint8_t* p =
            &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    void Set(int x, int y, Color32 c) {
        uint8_t* p =
            &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }
};

}  // namespace rt
