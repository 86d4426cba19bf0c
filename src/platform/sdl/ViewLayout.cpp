/*
 * Centres the view in the drawable area, trimming its width when the window is too wide for
 * kMinAspect or its height when too tall for kMaxAspect.
 */
#include "platform/sdl/ViewLayout.h"

#include <algorithm>
#include <cmath>

namespace rt {

Screen ViewLayout::Fit(int drawableWidth, int drawableHeight, int windowWidth, const Screen& base) {
    Screen s = base;
    // At least 1, so an empty window cannot divide by zero below.
    const int w = std::max(drawableWidth, 1);
    const int h = std::max(drawableHeight, 1);
    s.windowWidth = w;
    s.windowHeight = h;
    s.dpiScale = windowWidth > 0 ? static_cast<float>(w) / static_cast<float>(windowWidth) : 1.0f;
    s.width = w;
    s.height = h;
    const float aspect = static_cast<float>(h) / static_cast<float>(w);
    if (aspect < kMinAspect) {
        s.width = std::clamp(static_cast<int>(std::lround(static_cast<float>(h) / kMinAspect)), 1, w);
    } else if (aspect > kMaxAspect) {
        s.height = std::clamp(static_cast<int>(std::lround(static_cast<float>(w) * kMaxAspect)), 1, h);
    }
    // An odd remainder goes right: 1001 - 540 leaves 230 and 231.
    s.offsetX = (w - s.width) / 2;
    s.offsetY = (h - s.height) / 2;
    return s;
}

}  // namespace rt
