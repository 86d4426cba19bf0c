#pragma once
// The description of one picture: where it goes, how big it is, and its layers, bottom first.
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "artgen/ArtLayer.h"

namespace artgen {

struct ArtImage {
    std::string name;  // resource path without extension: "Textures/UI/Coin"
    int width = 0;     // pixels
    int height = 0;
    // Description units across the picture's width; coordinates run from 0 to `units` (and to
    // units * height / width down), so a picture can be drawn at another size unchanged.
    float units = 0.0f;
    // The description point at the picture's top-left corner: pictures that draw the same layers
    // from origins one width apart are the halves of one wider picture and join without a seam.
    glm::vec2 origin{0.0f};
    std::vector<ArtLayer> layers;

    float PixelsPerUnit() const { return units > 0.0f ? static_cast<float>(width) / units : 1.0f; }
};

}  // namespace artgen
