#pragma once
// How a picture looks to a player with a red-green colour vision deficiency: the standard
// full-severity simulation matrices (Machado, Oliveira and Fernandes 2009) applied to each pixel
// in linear light. Used to check that the game's signals still read without their colours.
#include <optional>
#include <string_view>

#include "platform/render/Image.h"

namespace colourvision {

enum class Deficiency { Deuteranopia, Protanopia };

std::optional<Deficiency> DeficiencyFromName(std::string_view name);

// One sRGB colour (0..255 a channel) as the deficiency sees it.
void SimulatePixel(Deficiency deficiency, unsigned char rgb[3]);
// Every pixel of an RGBA picture; alpha stays.
void Simulate(Deficiency deficiency, rt::Image& image);
// The part of the picture at (x, y), w x h (clamped to the picture), each pixel made a
// zoom x zoom block: a close-up of a small signal.
rt::Image CropAndZoom(const rt::Image& image, int x, int y, int w, int h, int zoom);

}  // namespace colourvision
