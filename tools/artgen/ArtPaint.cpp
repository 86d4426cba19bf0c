/*
 * Finds a paint's colour at a point by turning the point into a position t along the gradient and
 * blending the two stops around it.
 */
#include "artgen/ArtPaint.h"

#include <algorithm>

namespace artgen {

glm::vec4 ArtPaint::PremultipliedAt(glm::vec2 p) const {
    float t = 0.0f;
    switch (kind) {
        case Kind::Solid:
            return Premultiply(color);
        case Kind::Linear: {
            const glm::vec2 axis = to - from;
            const float lengthSquared = glm::dot(axis, axis);
            // Projects the point onto the axis: from (0,0) to (10,0), the point (5,7) gives 50 /
            // 100 = 0.5.
            t = lengthSquared > 0.0f ? glm::dot(p - from, axis) / lengthSquared : 0.0f;
            break;
        }
        case Kind::Radial:
            t = radius > 0.0f ? glm::length(p - center) / radius : 0.0f;
            break;
    }
    if (stops.empty()) return Premultiply(color);
    if (t <= stops.front().at) return Premultiply(stops.front().color);
    if (t >= stops.back().at) return Premultiply(stops.back().color);
    // The returns above leave t strictly between the first and last stops, so `next` has a
    // neighbour before it and is never end().
    const auto next = std::upper_bound(stops.begin(), stops.end(), t,
                                       [](float value, const ArtColorStop& stop) { return value < stop.at; });
    const ArtColorStop& b = *next;
    const ArtColorStop& a = *(next - 1);
    const float span = b.at - a.at;
    const float f = span > 0.0f ? (t - a.at) / span : 1.0f;
    return glm::mix(Premultiply(a.color), Premultiply(b.color), f);
}

}  // namespace artgen
