#pragma once
// One layer of a picture: shapes merged into one outline (less the cut-out shapes), filled with a
// paint, optionally outlined and casting a soft drop shadow, then laid onto what is below.
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "artgen/ArtPaint.h"
#include "artgen/ArtShape.h"

namespace artgen {

enum class StrokePosition { Outside, Center, Inside };

struct ArtStroke {
    float width = 0.0f;
    ArtPaint paint;
    StrokePosition position = StrokePosition::Outside;
};

struct ArtShadow {
    glm::vec2 offset{0.0f};
    float blur = 0.0f;    // width of the soft edge, description units
    float spread = 0.0f;  // grows (or with a negative value shrinks) the shadow's outline
    glm::vec4 color{0.0f, 0.0f, 0.0f, 0.3f};
};

enum class BlendMode {
    Normal,  // over what is below
    Erase,   // takes its coverage away from what is below (holes, cut lines)
    Atop,    // paints only where something is already drawn, keeping its coverage (shading, shine)
};

struct ArtLayer {
    std::vector<ArtShape> shapes;  // merged
    std::vector<ArtShape> cuts;    // taken away from the merged outline
    ArtPaint paint;
    float opacity = 1.0f;
    float blur = 0.0f;  // widens the 1-pixel smooth edge to this many description units
    std::optional<ArtStroke> stroke;
    std::optional<ArtShadow> shadow;
    BlendMode blend = BlendMode::Normal;
    // Moves and turns the whole layer, paint included, after the shapes' own turns.
    glm::vec2 offset{0.0f};
    float rotationDegrees = 0.0f;
    glm::vec2 pivot{0.0f};

    // The outline's signed distance at a point already in layer space.
    float Distance(glm::vec2 p) const {
        float d = 1e9f;
        for (const ArtShape& shape : shapes)
            d = glm::min(d, shape.Distance(p));
        for (const ArtShape& cut : cuts)
            d = glm::max(d, -cut.Distance(p));
        return d;
    }
};

}  // namespace artgen
