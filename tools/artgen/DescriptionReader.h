#pragma once
// Reads art descriptions: JSON files (comments allowed) of this form
//
//   { "colors": { "gold": "#FFC23A", ... },          optional names for colours
//     "layerSets": { "eyes": [ layers ], ... },      optional layers shared by several images
//     "images": [ { "name": "Textures/UI/Coin",      resource path, no extension
//                   "size": 256,                     pixels: one number, or [width, height]
//                   "units": 100,                    optional: coordinates across the width
//                   "origin": [100, 0],              optional: the point at the top-left corner
//                                                    (the right half of a picture 200 units wide)
//                   "colors": { "skin": "#FFD" },    optional: colour names for this image alone
//                   "layers": [ ... ] } ] }          bottom first
//
// A layer { "use": "eyes" } stands for the layers of that set, drawn with the image's colours (so
// one set serves pictures of other colours). A pixel-art layer is a grid of characters:
//   { "pixels": ["..aa..", ".abba.", ...],  rows of one length; "." and " " are left clear
//     "key": { "a": colour, "b": colour },   what each character paints
//     "at": [x, y], "cell": size,            top-left corner (default 0, 0) and the cells' side
//                                            (default: the grid spans the picture's width)
//     "repeat": [across, down],              optional: the grid tiled that many times
//     "opacity": 0..1, "offset": [x, y] }    optional
//
// A layer is one shape written inline ("shape": "circle", "center": [50, 50], "radius": 40, ...)
// or several merged ("shapes": [{ "shape": "rect", ... }, ...]), with optional
//   "cut": [shapes]            taken out of the outline (holes, notches)
//   "fill": paint              "#RRGGBB", "#RRGGBBAA", a colour name, [r, g, b(, a)] from 0 to 255,
//                              or { "gradient": "linear", "from": [x, y], "to": [x, y], "stops": [...] }
//                              or { "gradient": "radial", "center": [x, y], "radius": r, "stops": [...] }
//                              with stops [[0, colour], ..., [1, colour]]; white when left out
//   "opacity": 0..1, "blur": soft edge width, "blend": "normal" | "erase" | "atop",
//   "stroke": { "width": w, "color": paint, "position": "outside" | "center" | "inside" },
//   "shadow": { "offset": [x, y], "blur": b, "spread": s, "color": colour },
//   "offset": [x, y]           moves the layer; with "shapes", "rotation" and "pivot" turn it.
// Every shape takes "rotation" (degrees, clockwise on screen) about "pivot" (its centre by
// default) and "repeat": { "count": n, "step": degrees, "center": [x, y] } for turned copies; the
// fields of each kind are listed in ArtShape.h (a star's tip count is "tips", a regular polygon's
// "sides", the rays' "count"; an arc has "start" and "sweep", the rays a "start" that points the
// first ray up by default). A "center" left out is the middle of the picture, and so is the
// centre of a "repeat" and the "pivot" of a layer's turn.
//
// Anything wrong (malformed JSON, a missing or unknown field, a value out of range) throws a
// DescriptionError whose message names the file, the image, the layer and the field.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "artgen/ArtImage.h"

namespace artgen {

class DescriptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DescriptionReader {
public:
    static std::vector<ArtImage> ReadFile(const std::filesystem::path& file);
    // `sourceName` stands for the file in messages.
    static std::vector<ArtImage> ReadText(const std::string& text, const std::string& sourceName);
};

}  // namespace artgen
