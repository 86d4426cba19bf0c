/*
 * Turns sRGB pixels into what a viewer with the chosen deficiency sees, and cuts enlarged
 * close-ups out of pictures. A pixel is decoded to linear light, multiplied by one of two constant
 * matrices, then clamped and encoded back to bytes. The functions keep no state between calls.
 * Cropping copies pixels unchanged, so it can run before or after the simulation with the same
 * result, and cropping first saves work.
 */
#include "colourvision/ColourVision.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace colourvision {

namespace {
using ColourVisionMatrix = std::array<std::array<float, 3>, 3>;

// Each row mixes linear red, green and blue into one output channel. A row's weights add up to 1
// within rounding, so greys stay grey.
constexpr ColourVisionMatrix DeuteranopiaMatrix{{{0.367322f, 0.860646f, -0.227968f},
                                                 {0.280085f, 0.672501f, 0.047413f},
                                                 {-0.011820f, 0.042940f, 0.968881f}}};
constexpr ColourVisionMatrix ProtanopiaMatrix{{{0.152286f, 1.052583f, -0.204868f},
                                               {0.114503f, 0.786281f, 0.099216f},
                                               {-0.003882f, -0.048116f, 1.051998f}}};

float ColourVisionToLinear(unsigned char value) {
    const float c = static_cast<float>(value) / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// The clamp matters because some weights are negative or above 1: pure red under protanopia gives
// blue -0.003882, which would otherwise wrap to a bright 243.
unsigned char ColourVisionToSrgb(float linear) {
    const float c = std::clamp(linear, 0.0f, 1.0f);
    const float s = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
    return static_cast<unsigned char>(std::lround(s * 255.0f));
}
}  // namespace

std::optional<Deficiency> DeficiencyFromName(std::string_view name) {
    if (name == "deuteranopia") return Deficiency::Deuteranopia;
    if (name == "protanopia") return Deficiency::Protanopia;
    return std::nullopt;
}

void SimulatePixel(Deficiency deficiency, unsigned char rgb[3]) {
    const ColourVisionMatrix& m =
        deficiency == Deficiency::Deuteranopia ? DeuteranopiaMatrix : ProtanopiaMatrix;
    // All three channels are read before the loop overwrites them, since each row needs the
    // original colour.
    const float in[3] = {ColourVisionToLinear(rgb[0]), ColourVisionToLinear(rgb[1]),
                         ColourVisionToLinear(rgb[2])};
    for (int row = 0; row < 3; ++row)
        rgb[row] = ColourVisionToSrgb(m[row][0] * in[0] + m[row][1] * in[1] + m[row][2] * in[2]);
}

void Simulate(Deficiency deficiency, rt::Image& image) {
    // A picture in another format is left as it is, with no error.
    if (image.format != rt::PixelFormat::Rgba8) return;
    const size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    for (size_t i = 0; i < count; ++i)
        SimulatePixel(deficiency, &image.pixels[i * 4]);
}

rt::Image CropAndZoom(const rt::Image& image, int x, int y, int w, int h, int zoom) {
    // The corner is clamped before the size, which depends on it: in a picture 100 wide, x = 90
    // and w = 50 give w = 10.
    x = std::clamp(x, 0, std::max(0, image.width - 1));
    y = std::clamp(y, 0, std::max(0, image.height - 1));
    w = std::clamp(w, 1, image.width - x);
    h = std::clamp(h, 1, image.height - y);
    zoom = std::max(1, zoom);
    rt::Image out(w * zoom, h * zoom);
    for (int oy = 0; oy < out.height; ++oy)
        for (int ox = 0; ox < out.width; ++ox) {
            // Integer division repeats source pixels without blending: at zoom 3, output columns 0
            // to 2 read column x and 3 to 5 read x + 1.
            const size_t from = (static_cast<size_t>(y + oy / zoom) * static_cast<size_t>(image.width) +
                                 static_cast<size_t>(x + ox / zoom)) *
                                4;
            const size_t to =
                (static_cast<size_t>(oy) * static_cast<size_t>(out.width) + static_cast<size_t>(ox)) * 4;
            std::memcpy(&out.pixels[to], &image.pixels[from], 4);
        }
    return out;
}

}  // namespace colourvision
