#pragma once
// How large a window the game opens: the size asked for, made smaller (in proportion) to fit the
// display's usable area, or a fixed limit where there is no display (offscreen video).
#include <glm/vec2.hpp>
#include <string>

namespace rt {

class WindowSizeCap {
public:
    // Per side, where no display tells its area: past it the frames take seconds and gigabytes.
    static constexpr int OffscreenMaxSide = 8192;

    // `wanted` scaled down to fit `area` (each side at least 1), or `wanted` when it fits.
    static glm::ivec2 Fit(glm::ivec2 wanted, glm::ivec2 area);
    // The size to open for `wanted`: capped to the usable area of the first display, or to
    // OffscreenMaxSide with the offscreen driver. A capped size is said in one warning line.
    static glm::ivec2 ForDisplay(glm::ivec2 wanted, bool offscreen);
};

}  // namespace rt
