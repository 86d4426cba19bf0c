#pragma once
// The shapes the art is drawn with, each as a signed distance: negative inside, positive outside,
// in description units. Angles are in degrees, measured from +x towards +y; with y pointing down
// the picture, a positive angle turns clockwise on screen.
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace artgen {

enum class ShapeKind {
    Circle,   // center, radius
    Ellipse,  // center, size (the two diameters)
    Ring,     // center, radius (of the ring's middle), width
    Rect,     // center, size, corner radius (one for all, or top-left, top-right, bottom-right, bottom-left)
    Polygon,  // points (closed), rounding
    RegularPolygon,  // center, radius (to the corners), sides, rounding
    Star,            // center, radius (to the tips), innerRadius, tips, rounding
    Line,            // points (open, two or more), width: round caps and joins; two points make a capsule
    Arc,             // center, radius, width, start, sweep: round caps
    Rays,            // center, radius, innerRadius, count, spread (share of each ray's sector), start
};

// The name used in descriptions ("circle", "regularPolygon"...), and back; false for an unknown one.
std::string_view ShapeKindName(ShapeKind kind);
bool ShapeKindFromName(std::string_view name, ShapeKind& kind);

struct ArtShape {
    ShapeKind kind = ShapeKind::Circle;
    glm::vec2 center{0.0f};
    float radius = 0.0f;
    float innerRadius = 0.0f;
    glm::vec2 size{0.0f};
    glm::vec4 corners{0.0f};  // Rect: corner radii top-left, top-right, bottom-right, bottom-left
    float rounding = 0.0f;    // polygons: rounds every corner and grows the outline by this much
    float width = 0.0f;
    int count = 0;  // sides, tips or rays
    float startDegrees = 0.0f;
    float sweepDegrees = 360.0f;
    float spread = 0.5f;
    std::vector<glm::vec2> points;

    // Turned about `pivot` (by default the shape's centre, or the middle of its points' bounds).
    float rotationDegrees = 0.0f;
    glm::vec2 pivot{0.0f};
    // Copies, each turned by `repeatStepDegrees` more about `repeatCenter` (gear teeth, petals).
    int repeatCount = 1;
    float repeatStepDegrees = 0.0f;
    glm::vec2 repeatCenter{0.0f};

    // Builds the corner list of regular polygons and stars; call once after setting the fields.
    void Prepare();
    float Distance(glm::vec2 p) const;
    // A circle holding the whole shape, turns and copies included: {centre x, centre y, radius}.
    glm::vec3 Bounds() const;

private:
    float DistanceOnce(glm::vec2 p) const;
    // Regular polygons and stars keep their corners here, so drawing does not rebuild them.
    std::vector<glm::vec2> corners_;
};

}  // namespace artgen
