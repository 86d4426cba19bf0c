/*
 * Measures how far a point lies from a shape's outline, negative inside, and gives a circle that
 * encloses the shape. Distance first undoes the shape's rotation, then tries the point against
 * each repeated copy, and DistanceOnce picks the formula for the kind. Regular polygons and stars
 * are measured from corners that Prepare works out, so Prepare must run after their fields are set
 * and before Distance is called.
 */
#include "artgen/ArtShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace artgen {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRadiansPerDegree = kPi / 180.0f;

// Serves both lookups below. A kind without a row here would be named "?" and could not be found
// by name.
constexpr std::array<std::pair<ShapeKind, std::string_view>, 10> kNames{{
    {ShapeKind::Circle, "circle"},
    {ShapeKind::Ellipse, "ellipse"},
    {ShapeKind::Ring, "ring"},
    {ShapeKind::Rect, "rect"},
    {ShapeKind::Polygon, "polygon"},
    {ShapeKind::RegularPolygon, "regularPolygon"},
    {ShapeKind::Star, "star"},
    {ShapeKind::Line, "line"},
    {ShapeKind::Arc, "arc"},
    {ShapeKind::Rays, "rays"},
}};

// With y growing downwards a positive angle turns clockwise on the picture: (1,0) turned by 90
// degrees becomes (0,1), which is below.
glm::vec2 Rotate(glm::vec2 p, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 pa = p - a;
    const glm::vec2 ba = b - a;
    const float lengthSquared = glm::dot(ba, ba);
    // h is the place of the nearest point along the segment, held between its ends. From (0,0) to
    // (10,0), the point (13,4) gives 1.3, cut to 1, and so a distance of 5. A segment of no length
    // counts as the point a.
    const float h = lengthSquared > 0.0f ? std::clamp(glm::dot(pa, ba) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h);
}

// Exact distance to a closed polygon of any winding, negative inside (even-odd rule).
float PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& v) {
    const size_t n = v.size();
    // Needs at least one corner. Distances stay squared until the single square root at the end.
    float best = glm::dot(p - v[0], p - v[0]);
    bool inside = false;
    // j trails i and starts at the last corner, so the closing edge is included.
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const glm::vec2 e = v[j] - v[i];
        const glm::vec2 w = p - v[i];
        const float lengthSquared = glm::dot(e, e);
        const float h = lengthSquared > 0.0f ? std::clamp(glm::dot(w, e) / lengthSquared, 0.0f, 1.0f) : 0.0f;
        const glm::vec2 b = w - e * h;
        best = std::min(best, glm::dot(b, b));
        const bool above = p.y >= v[i].y;
        const bool below = p.y < v[j].y;
        const bool left = e.x * w.y > e.y * w.x;
        // Flips at each edge that a horizontal line through p crosses on one side. An edge
        // includes its smaller y and leaves out its larger one, so a corner shared by two edges is
        // not counted twice.
        if ((above && below && left) || (!above && !below && !left)) inside = !inside;
    }
    return (inside ? -1.0f : 1.0f) * std::sqrt(best);
}

float RoundedBoxDistance(glm::vec2 p, glm::vec2 halfSize, glm::vec4 corners) {
    // y grows downwards: top corners are at p.y < 0
    float r = p.x < 0.0f ? (p.y < 0.0f ? corners.x : corners.w) : (p.y < 0.0f ? corners.y : corners.z);
    // A radius cannot pass half the shorter side: a 20 by 10 box asked for 8 gets 5.
    r = std::min(r, std::min(halfSize.x, halfSize.y));
    const glm::vec2 q = glm::abs(p) - halfSize + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Close to the true distance near the outline, which is all the edge needs; exact for circles.
float EllipseDistance(glm::vec2 p, glm::vec2 radii) {
    if (radii.x <= 0.0f || radii.y <= 0.0f) return glm::length(p);
    const float k0 = glm::length(p / radii);
    const float k1 = glm::length(p / (radii * radii));
    // Only the centre gets here; the division below would be 0 / 0.
    if (k1 <= 0.0f) return -std::min(radii.x, radii.y);
    // For a circle of radius 10 and a point 15 from its centre: 1.5 * 0.5 / 0.15 = 5.
    return k0 * (k0 - 1.0f) / k1;
}

// Angle of p in [0, 360).
float AngleDegrees(glm::vec2 p) {
    float a = std::atan2(p.y, p.x) / kRadiansPerDegree;
    return a < 0.0f ? a + 360.0f : a;
}

float WrapDegrees(float a) {
    // fmod keeps the sign, so -30 stays -30 and needs the full turn added to become 330.
    a = std::fmod(a, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

}  // namespace

std::string_view ShapeKindName(ShapeKind kind) {
    for (const auto& [k, name] : kNames)
        if (k == kind) return name;
    return "?";
}

// Leaves `kind` as it was when the name is unknown.
bool ShapeKindFromName(std::string_view name, ShapeKind& kind) {
    for (const auto& [k, n] : kNames)
        if (n == name) {
            kind = k;
            return true;
        }
    return false;
}

void ArtShape::Prepare() {
    // Cleared first, so preparing again after a change does not add to the old corners.
    corners_.clear();
    if (kind == ShapeKind::RegularPolygon) {
        // The first corner points up, so a triangle stands on its base.
        for (int i = 0; i < count; ++i) {
            const float a =
                (-90.0f + 360.0f * static_cast<float>(i) / static_cast<float>(count)) * kRadiansPerDegree;
            corners_.push_back(center + radius * glm::vec2(std::cos(a), std::sin(a)));
        }
    } else if (kind == ShapeKind::Star) {
        // Outer and inner corners alternate, half a point's angle apart: with count 5 the steps
        // are 36 degrees, outer at -90, inner at -54, outer at -18.
        for (int i = 0; i < count * 2; ++i) {
            const float a =
                (-90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(count)) * kRadiansPerDegree;
            const float r = (i % 2 == 0) ? radius : innerRadius;
            corners_.push_back(center + r * glm::vec2(std::cos(a), std::sin(a)));
        }
    }
}

// Returns the circle's middle in x and y and its radius in z. It may be larger than needed but
// takes in repeats and rotation.
glm::vec3 ArtShape::Bounds() const {
    glm::vec2 middle = center;
    float reach = 0.0f;
    switch (kind) {
        case ShapeKind::Circle:
        case ShapeKind::RegularPolygon:
        case ShapeKind::Star:
        case ShapeKind::Rays:
            reach = radius;
            break;
        case ShapeKind::Ellipse:
        case ShapeKind::Rect:
            // Half the diagonal: a 6 by 8 rectangle reaches 5.
            reach = glm::length(size) * 0.5f;
            break;
        case ShapeKind::Ring:
        case ShapeKind::Arc:
            reach = radius + width * 0.5f;
            break;
        case ShapeKind::Polygon:
        case ShapeKind::Line:
            for (glm::vec2 p : points)
                reach = std::max(reach, glm::length(p - center));
            break;
    }
    reach += rounding + (kind == ShapeKind::Line ? width * 0.5f : 0.0f);
    // A circle round the repeat centre holds the copies at whatever angle they stand: a shape 10
    // away with a reach of 3 needs 13.
    if (repeatCount > 1) {
        reach += glm::length(middle - repeatCenter);
        middle = repeatCenter;
    }
    if (rotationDegrees != 0.0f) middle = pivot + Rotate(middle - pivot, rotationDegrees * kRadiansPerDegree);
    return {middle, reach};
}

float ArtShape::Distance(glm::vec2 p) const {
    // The point is turned backwards instead of the shape forwards; turning keeps lengths, so the
    // distance is the same. Rotation is applied after repeating, so it is undone first.
    if (rotationDegrees != 0.0f) p = pivot + Rotate(p - pivot, -rotationDegrees * kRadiansPerDegree);
    if (repeatCount <= 1) return DistanceOnce(p);
    float best = DistanceOnce(p);
    for (int i = 1; i < repeatCount; ++i) {
        const float turn = -repeatStepDegrees * static_cast<float>(i) * kRadiansPerDegree;
        best = std::min(best, DistanceOnce(repeatCenter + Rotate(p - repeatCenter, turn)));
    }
    return best;
}

float ArtShape::DistanceOnce(glm::vec2 p) const {
    switch (kind) {
        case ShapeKind::Circle:
            return glm::length(p - center) - radius;
        case ShapeKind::Ellipse:
            return EllipseDistance(p - center, size * 0.5f);
        case ShapeKind::Ring:
            return std::abs(glm::length(p - center) - radius) - width * 0.5f;
        case ShapeKind::Rect:
            return RoundedBoxDistance(p - center, size * 0.5f, corners);
        case ShapeKind::Polygon:
            // Subtracting a constant moves the outline outwards by that much, which rounds the
            // corners.
            return PolygonDistance(p, points) - rounding;
        case ShapeKind::RegularPolygon:
        case ShapeKind::Star:
            return PolygonDistance(p, corners_) - rounding;
        case ShapeKind::Line: {
            // Needs at least two points.
            float best = SegmentDistance(p, points[0], points[1]);
            for (size_t i = 2; i < points.size(); ++i)
                best = std::min(best, SegmentDistance(p, points[i - 1], points[i]));
            return best - width * 0.5f;
        }
        case ShapeKind::Arc: {
            const glm::vec2 q = p - center;
            if (sweepDegrees >= 360.0f) return std::abs(glm::length(q) - radius) - width * 0.5f;
            // Measured from the arc's start, so an arc may cross 0 degrees: start 350, sweep 40
            // and a point at 10 give -340, wrapped to 20, which is within the sweep.
            const float into = WrapDegrees(AngleDegrees(q) - startDegrees);
            if (into <= sweepDegrees) return std::abs(glm::length(q) - radius) - width * 0.5f;
            const float a0 = startDegrees * kRadiansPerDegree;
            const float a1 = (startDegrees + sweepDegrees) * kRadiansPerDegree;
            const glm::vec2 end0 = radius * glm::vec2(std::cos(a0), std::sin(a0));
            const glm::vec2 end1 = radius * glm::vec2(std::cos(a1), std::sin(a1));
            // Beyond the sweep the nearer end point counts, which gives the arc round caps.
            return std::min(glm::length(q - end0), glm::length(q - end1)) - width * 0.5f;
        }
        case ShapeKind::Rays: {
            const glm::vec2 q = p - center;
            const float rho = glm::length(q);
            const float sector = 360.0f / static_cast<float>(count);
            // The angle from the middle of the nearest ray, folded to one side.
            float into = WrapDegrees(AngleDegrees(q) - startDegrees + sector * 0.5f);
            // With 12 rays starting at 0 a sector is 30 degrees. A point at 40 gives 55, then 25,
            // then 10: it is 10 degrees off the ray at 30.
            into = std::abs(std::fmod(into, sector) - sector * 0.5f);
            const float halfRay = sector * 0.5f * spread;
            // Past 90 degrees the sine would shrink again, so the cap holds the distance at rho,
            // that to the centre.
            const float side = rho * std::sin(std::min(into - halfRay, 90.0f) * kRadiansPerDegree);
            // The largest value wins, so a point is inside only when it is within the ray's angle
            // and between both radii.
            return std::max({side, innerRadius - rho, rho - radius});
        }
    }
    return 1e9f;
}

}  // namespace artgen
