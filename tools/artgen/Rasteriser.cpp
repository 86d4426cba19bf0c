/*
 * Turns an ArtImage into pixels by taking its layers bottom first and laying each over a float
 * canvas of premultiplied colours. For each layer, LayerPixels bounds the pixels worth visiting
 * and LayerColor works out the colour at each pixel centre from the layer's signed distance,
 * stacking shadow, fill and stroke. Draw then blends that colour into the canvas by the layer's
 * mode. Only after the last layer is the canvas divided by its alpha and rounded to bytes, and
 * BleedColor runs last because it needs the final alpha to tell drawn pixels from clear ones.
 */
#include "artgen/Rasteriser.h"

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

constexpr float kRasterRadiansPerDegree = 3.14159265358979f / 180.0f;
// How far (in pixels) the colour of drawn pixels is carried into the transparent ones around them.
constexpr int kBleedPasses = 4;

glm::vec4 Over(glm::vec4 source, glm::vec4 destination) {
    return source + destination * (1.0f - source.a);
}

// Where a picture point lies in the layer's own space.
glm::vec2 ToLayer(const ArtLayer& layer, glm::vec2 p) {
    // Undoes the layer's placing in reverse: the offset comes off first, then the turn, since the
    // pivot is given in the space before the offset. LayerPixels goes the other way, turn then
    // offset, and the two must stay matched or layers get clipped.
    p -= layer.offset;
    if (layer.rotationDegrees == 0.0f) return p;
    const float a = -layer.rotationDegrees * kRasterRadiansPerDegree;
    const glm::vec2 d = p - layer.pivot;
    return layer.pivot +
           glm::vec2(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a));
}

// The layer's own colour at a point (premultiplied), before its opacity and blend.
glm::vec4 LayerColor(const ArtLayer& layer, glm::vec2 p, float pixelsPerUnit) {
    const glm::vec2 q = ToLayer(layer, p);
    // Distances and widths are turned from picture units into pixels here, because Coverage works
    // in pixels.
    const float d = layer.Distance(q) * pixelsPerUnit;
    // At least one pixel, so a layer without blur still gets a smoothed edge.
    const float edge = std::max(1.0f, layer.blur * pixelsPerUnit);
    const float strokeWidth = layer.stroke ? layer.stroke->width * pixelsPerUnit : 0.0f;
    const bool strokeOutside = layer.stroke && layer.stroke->position == StrokePosition::Outside;

    glm::vec4 color(0.0f);
    if (layer.shadow) {
        const ArtShadow& shadow = *layer.shadow;
        // The shadow's offset is taken off before the layer's turn is undone, so the shadow falls
        // the same way on screen however the layer is turned.
        const glm::vec2 qs = ToLayer(layer, p - shadow.offset);
        // Lowering the distance moves the outline outwards: a positive spread enlarges the shadow,
        // and an outside stroke enlarges it by the stroke's width.
        float ds = layer.Distance(qs) * pixelsPerUnit - shadow.spread * pixelsPerUnit;
        if (strokeOutside) ds -= strokeWidth;
        color =
            Premultiply(shadow.color) * Rasteriser::Coverage(ds, std::max(1.0f, shadow.blur * pixelsPerUnit));
    }
    // An outside stroke is laid before the fill and covers everything up to strokeWidth beyond the
    // outline, the interior included. The fill then goes on top, so no gap opens between the two.
    if (strokeOutside)
        color =
            Over(layer.stroke->paint.PremultipliedAt(q) * Rasteriser::Coverage(d - strokeWidth, edge), color);
    color = Over(layer.paint.PremultipliedAt(q) * Rasteriser::Coverage(d, edge), color);
    if (layer.stroke && !strokeOutside) {
        // Distance to the stroke's band, negative within it. With a width of 4, a centred stroke
        // spans d from -2 to 2. An inside one spans -4 to 0: d = -1 gives max(-1, -3) = -1,
        // within, while d = -6 gives max(-6, 2) = 2, outside.
        const float band = layer.stroke->position == StrokePosition::Center ? std::abs(d) - strokeWidth * 0.5f
                                                                            : std::max(d, -(d + strokeWidth));
        color = Over(layer.stroke->paint.PremultipliedAt(q) * Rasteriser::Coverage(band, edge), color);
    }
    // Scales all four channels, as premultiplied colour needs, and does so after stacking, so
    // shadow, stroke and fill fade as one.
    return color * layer.opacity;
}

struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1 and y1 excluded
};

// The pixels a layer can touch; everything outside keeps what is below.
PixelBox LayerPixels(const ArtLayer& layer, float pixelsPerUnit, glm::vec2 origin, int width, int height) {
    // Starts inside out so that the first shape sets both corners.
    glm::vec2 low(1e9f), high(-1e9f);
    float grow = layer.blur;
    // The full width is added for a centred stroke too, though it reaches only half as far; a box
    // too large costs time, one too small cuts the picture.
    if (layer.stroke && layer.stroke->position != StrokePosition::Inside) grow += layer.stroke->width;
    auto add = [&](glm::vec2 middle, float reach) {
        low = glm::min(low, middle - reach);
        high = glm::max(high, middle + reach);
    };
    for (const ArtShape& shape : layer.shapes) {
        // An upright rectangle is bounded by itself (pixel art is thousands of them).
        if (shape.kind == ShapeKind::Rect && shape.rotationDegrees == 0.0f && shape.repeatCount == 1 &&
            layer.rotationDegrees == 0.0f && !layer.shadow) {
            low = glm::min(low, shape.center - shape.size * 0.5f + layer.offset - grow);
            high = glm::max(high, shape.center + shape.size * 0.5f + layer.offset + grow);
            continue;
        }
        // Bounds gives a circle, with its centre in x and y and its radius in z. Turning the layer
        // moves only the centre, so the radius still holds.
        const glm::vec3 circle = shape.Bounds();
        glm::vec2 middle(circle);
        if (layer.rotationDegrees != 0.0f) {
            const float a = layer.rotationDegrees * kRasterRadiansPerDegree;
            const glm::vec2 d = middle - layer.pivot;
            middle = layer.pivot +
                     glm::vec2(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a));
        }
        middle += layer.offset;
        add(middle, circle.z + grow);
        // A negative spread is not allowed to shrink the box.
        if (layer.shadow)
            add(middle + layer.shadow->offset,
                circle.z + grow + std::max(0.0f, layer.shadow->spread) + layer.shadow->blur);
    }
    low -= origin;
    high -= origin;
    // one pixel more for the smooth edge
    PixelBox box;
    // For example, edges at 10.3 and 20.3 pixels give x0 = 10 - 2 = 8 and x1 = 21 + 2 = 23.
    // Clamping leaves a layer wholly off the picture with an empty box.
    box.x0 = std::clamp(static_cast<int>(std::floor(low.x * pixelsPerUnit)) - 2, 0, width);
    box.y0 = std::clamp(static_cast<int>(std::floor(low.y * pixelsPerUnit)) - 2, 0, height);
    box.x1 = std::clamp(static_cast<int>(std::ceil(high.x * pixelsPerUnit)) + 2, 0, width);
    box.y1 = std::clamp(static_cast<int>(std::ceil(high.y * pixelsPerUnit)) + 2, 0, height);
    return box;
}

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Gives transparent pixels the colour of the drawn pixels nearby (and the rest the picture's
// average colour), since filtering mixes in the colour of transparent neighbours too.
void BleedColor(rt::Image& image) {
    const int w = image.width;
    const int h = image.height;
    // 1 where a pixel has a colour worth spreading: at first the drawn ones, later also those
    // filled in below.
    std::vector<uint8_t> known(static_cast<size_t>(w) * h);
    double sum[3] = {0, 0, 0};
    double weight = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const rt::Color32 c = image.At(x, y);
            known[static_cast<size_t>(y) * w + x] = c.a > 0 ? 1 : 0;
            // Weighted by alpha, so faint pixels count for little in the average.
            sum[0] += c.r * c.a;
            sum[1] += c.g * c.a;
            sum[2] += c.b * c.a;
            weight += c.a;
        }
    std::vector<size_t> fresh;
    // Pixels filled in a pass become known only after it ends. Marking them at once would let
    // colour run on in scan order instead of growing one ring a pass.
    for (int pass = 0; pass < kBleedPasses; ++pass) {
        fresh.clear();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (known[static_cast<size_t>(y) * w + x]) continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h ||
                            !known[static_cast<size_t>(ny) * w + nx])
                            continue;
                        const rt::Color32 c = image.At(nx, ny);
                        r += c.r;
                        g += c.g;
                        b += c.b;
                        ++n;
                    }
                if (n == 0) continue;
                // The alpha stays 0, so the picture looks the same unfiltered. Adding n / 2 rounds
                // to nearest: a sum of 301 over 2 neighbours gives 151.
                image.Set(x, y,
                          {static_cast<uint8_t>((r + n / 2) / n), static_cast<uint8_t>((g + n / 2) / n),
                           static_cast<uint8_t>((b + n / 2) / n), 0});
                fresh.push_back(static_cast<size_t>(y) * w + x);
            }
        for (size_t i : fresh)
            known[i] = 1;
    }
    // With nothing drawn there is no average, and the division below would be by zero.
    if (weight <= 0) return;
    const rt::Color32 average{static_cast<uint8_t>(std::lround(sum[0] / weight)),
                              static_cast<uint8_t>(std::lround(sum[1] / weight)),
                              static_cast<uint8_t>(std::lround(sum[2] / weight)), 0};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!known[static_cast<size_t>(y) * w + x]) image.Set(x, y, average);
}

}  // namespace

float Rasteriser::Coverage(float distancePixels, float edgePixels) {
    // A crisp edge falls in a straight line: 1 at half a pixel inside, 0.5 on the outline, 0 at
    // half a pixel outside.
    if (edgePixels <= 1.0f) return std::clamp(0.5f - distancePixels, 0.0f, 1.0f);
    // A soft edge is centred on the outline and eased at both ends. For an edge of 4 at distance
    // 1, t = 0.25 and the result is 0.0625 * 2.5, about 0.16.
    const float t = std::clamp(0.5f - distancePixels / edgePixels, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

rt::Image Rasteriser::Draw(const ArtImage& description) {
    const int w = description.width;
    const int h = description.height;
    const float pixelsPerUnit = description.PixelsPerUnit();
    std::vector<glm::vec4> canvas(static_cast<size_t>(w) * h, glm::vec4(0.0f));
    for (const ArtLayer& layer : description.layers) {
        const PixelBox box = LayerPixels(layer, pixelsPerUnit, description.origin, w, h);
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x) {
                const glm::vec2 p =
                    (glm::vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f) / pixelsPerUnit +
                    description.origin;
                const glm::vec4 source = LayerColor(layer, p, pixelsPerUnit);
                glm::vec4& destination = canvas[static_cast<size_t>(y) * w + x];
                switch (layer.blend) {
                    case BlendMode::Normal:
                        destination = Over(source, destination);
                        break;
                    case BlendMode::Erase:
                        // Only the source's alpha counts; its colour is ignored.
                        destination *= 1.0f - source.a;
                        break;
                    case BlendMode::Atop:
                        // Keeps the destination's alpha, so the layer shows only where something
                        // is already drawn.
                        destination = glm::vec4(
                            glm::vec3(source) * destination.a + glm::vec3(destination) * (1.0f - source.a),
                            destination.a);
                        break;
                }
            }
    }
    rt::Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const glm::vec4 c = canvas[static_cast<size_t>(y) * w + x];
            const uint8_t alpha = ToByte(c.a);
            // Also keeps the division by c.a below away from zero.
            if (alpha == 0) continue;
            image.Set(x, y, {ToByte(c.r / c.a), ToByte(c.g / c.a), ToByte(c.b / c.a), alpha});
        }
    BleedColor(image);
    return image;
}

}  // namespace artgen
