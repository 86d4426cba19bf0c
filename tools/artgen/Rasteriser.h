#pragma once
// Draws a picture description into pixels. Each pixel is sampled once, at its centre; edges are
// smoothed over one pixel from the signed distance, which gives the exact covered share for
// straight edges and very nearly so for curves. Layers are blended premultiplied in floats and the
// result is written as straight (not premultiplied) RGBA. Fully transparent pixels next to drawn
// ones take the drawn colour, so a filtered, scaled-down picture gets no dark fringe.
#include "artgen/ArtImage.h"
#include "platform/render/Image.h"

namespace artgen {

class Rasteriser {
public:
    static rt::Image Draw(const ArtImage& description);

    // The covered share of a pixel whose centre is `distancePixels` from an outline (negative
    // inside), for an edge `edgePixels` wide (1 for a crisp edge, more for a soft one).
    static float Coverage(float distancePixels, float edgePixels);
};

}  // namespace artgen
