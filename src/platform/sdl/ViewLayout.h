#pragma once
// Where the game view sits in the window. The game is laid out for phone shapes: height / width
// from 4:3 up to 2.2:1. A window wider than that is pillarboxed (bars left and right), a window
// taller than that letterboxed (bars above and below), so the canvas and camera rules of the
// game always see a shape they were made for. The view is centred; sizes are drawable pixels.
#include "platform/loop/Screen.h"

namespace rt {

struct ViewLayout {
    static constexpr float kMinAspect = 4.0f / 3.0f;  // height / width, squarest
    static constexpr float kMaxAspect = 2.2f;         // height / width, tallest

    // The view for a drawable of `drawableWidth` x `drawableHeight` pixels in a window of
    // `windowWidth` points wide (the two differ on HiDPI displays). dotsPerInch is kept from `base`.
    static Screen Fit(int drawableWidth, int drawableHeight, int windowWidth, const Screen& base = Screen());
};

}  // namespace rt
