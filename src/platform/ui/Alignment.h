#pragma once
// Where something sits inside a rectangle: a text block in its rect, the cells of a grid in theirs.
#include <glm/glm.hpp>

namespace rt {

enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 = left, 0.5 = centre, 1 = right.
inline float AlignmentFractionX(Alignment a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
// 0 = upper, 0.5 = middle, 1 = lower (measured downwards from the top).
inline float AlignmentFractionFromTop(Alignment a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

}  // namespace rt
