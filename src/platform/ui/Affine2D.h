#pragma once
// 2D affine transforms as 3x3 matrices (column-major, translation in column 2), the form the UI
// uses for "parent from local" and "canvas from local".
#include <cmath>
#include <glm/glm.hpp>

namespace rt {

inline glm::mat3 Affine2D(glm::vec2 translation, float rotationDegrees, glm::vec2 scale) {
    float c = 1.0f, s = 0.0f;  // most UI elements are not turned: no trigonometry for them
    if (rotationDegrees != 0.0f) {
        const float r = glm::radians(rotationDegrees);
        c = std::cos(r);
        s = std::sin(r);
    }
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
    m[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
    m[2] = glm::vec3(translation, 1.0f);
    return m;
}

// The inverse of an affine transform, into `inverse`. A transform that flattens the plane (a zero
// scale on an axis, here or on a parent) has none: false, and `inverse` is left as it was.
inline bool InverseAffine2D(const glm::mat3& m, glm::mat3& inverse) {
    const float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    const float inv = det == 0.0f ? 0.0f : 1.0f / det;
    if (det == 0.0f || !std::isfinite(inv) || !std::isfinite(det)) return false;
    glm::mat3 r(1.0f);
    r[0] = glm::vec3(m[1][1] * inv, -m[0][1] * inv, 0.0f);
    r[1] = glm::vec3(-m[1][0] * inv, m[0][0] * inv, 0.0f);
    const glm::vec2 t(m[2]);
    r[2] = glm::vec3(-(r[0][0] * t.x + r[1][0] * t.y), -(r[0][1] * t.x + r[1][1] * t.y), 1.0f);
    inverse = r;
    return true;
}

inline glm::vec2 TransformPoint2D(const glm::mat3& m, glm::vec2 p) {
    return glm::vec2(m * glm::vec3(p, 1.0f));
}

}  // namespace rt
