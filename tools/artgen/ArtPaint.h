#pragma once
// What a layer is filled with: one colour, or a linear or radial gradient of colour stops.
// Colours are straight (not premultiplied) RGBA from 0 to 1; gradients blend premultiplied, so a
// stop fading to transparent never darkens the colour it fades from.
#include <glm/glm.hpp>
#include <vector>

namespace artgen {

struct ArtColorStop {
    float at = 0.0f;  // 0 at the gradient's start, 1 at its end
    glm::vec4 color{1.0f};
};

struct ArtPaint {
    enum class Kind { Solid, Linear, Radial };

    Kind kind = Kind::Solid;
    glm::vec4 color{1.0f};  // Solid
    glm::vec2 from{0.0f};   // Linear: start and end points
    glm::vec2 to{0.0f};
    glm::vec2 center{0.0f};  // Radial: 0 at the centre, 1 at the radius
    float radius = 1.0f;
    std::vector<ArtColorStop> stops;  // sorted by `at`, at least one for a gradient

    static ArtPaint Solid(glm::vec4 color) {
        ArtPaint paint;
        paint.color = color;
        return paint;
    }

    // The premultiplied colour at a point of the layer (description units).
    glm::vec4 PremultipliedAt(glm::vec2 p) const;
};

inline glm::vec4 Premultiply(glm::vec4 c) {
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

}  // namespace artgen
