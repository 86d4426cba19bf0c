#pragma once
// The game view a window of a given size gets, pillarboxed or letterboxed as the window backend
// places it, set for one test and the view before it put back afterwards. Set it before the game
// boots: the camera and the canvas fit themselves to the view then. `isView` takes the size as
// the view itself (a shape past the window's 2.2:1 letterbox, say).
#include "flow/KZConst.h"
#include "platform/loop/Screen.h"
#include "platform/sdl/ViewLayout.h"

namespace rt::test {

class ScopedView {
public:
    ScopedView(int width, int height, bool isView = false) : saved_(Screen::Current()) {
        Screen& screen = Screen::Current();
        screen = ViewLayout::Fit(width, height, width, saved_);
        if (isView) {
            screen.width = screen.windowWidth = width;
            screen.height = screen.windowHeight = height;
            screen.offsetX = screen.offsetY = 0;
        }
        KZConst::ResetCache();
    }
    ~ScopedView() {
        Screen::Current() = saved_;
        KZConst::ResetCache();
    }
    ScopedView(const ScopedView&) = delete;
    ScopedView& operator=(const ScopedView&) = delete;

private:
    Screen saved_;
};

}  // namespace rt::test
