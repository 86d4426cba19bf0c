#pragma once
// The game view: the part of the window the game draws into, in pixels. A window wider than the
// game's aspect range is pillarboxed, so the view can be narrower than the window and offset in it.
// Headless, the view is a phone screen of 1080 x 1920 unless a test sets another.
#include <glm/glm.hpp>

namespace rt {

struct Screen {
    int width = 1080;  // game view, pixels
    int height = 1920;
    int offsetX = 0;  // where the view starts in the window, pixels
    int offsetY = 0;
    int windowWidth = 1080;
    int windowHeight = 1920;
    float dpiScale = 1.0f;       // drawable pixels per window point
    float dotsPerInch = 480.0f;  // the display's density (0 when unknown)

    static Screen& Current();

    // Window pixel -> view pixel.
    glm::vec2 WindowToView(glm::vec2 p) const {
        return {p.x - static_cast<float>(offsetX), p.y - static_cast<float>(offsetY)};
    }
    float Aspect() const {
        return height > 0 ? static_cast<float>(height) / static_cast<float>(width) : 1.0f;
    }
};

inline Screen& Screen::Current() {
    static Screen screen;
    return screen;
}

}  // namespace rt
