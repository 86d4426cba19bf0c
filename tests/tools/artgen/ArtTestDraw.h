#pragma once
// Draws the first picture of a description written inline, for the art generator's tests.
#include <string>

#include "artgen/DescriptionReader.h"
#include "artgen/Rasteriser.h"

namespace artgen::test {

inline rt::Image DrawFirst(const std::string& description) {
    return Rasteriser::Draw(DescriptionReader::ReadText(description, "test.json").at(0));
}

// A picture of `size` pixels with the given layers (a JSON list without the brackets).
inline std::string OneImage(const std::string& size, const std::string& layers) {
    return R"({ "images": [ { "name": "Textures/Test", "size": )" + size + R"(, "layers": [ )" + layers +
           " ] } ] }";
}

inline double CoveredArea(const rt::Image& image) {
    double sum = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            sum += image.At(x, y).a / 255.0;
    return sum;
}

}  // namespace artgen::test
