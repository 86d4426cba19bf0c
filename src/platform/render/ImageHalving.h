#pragma once
// A picture at half its width and height, each pixel the average of the four it covers, weighted
// by their alpha (a transparent pixel's colour does not darken the edge of what it borders).
// Only pictures whose sides are both even halve exactly; others are left as they are.
#include "platform/render/Image.h"

namespace rt {

bool CanHalve(const Image& image);
// `out` gets the halved picture of an RGBA picture that CanHalve.
void HalveImage(const Image& image, Image& out);

}  // namespace rt
