#pragma once
// A hidden GL context and its renderer, for a backend with no window: made through SDL's
// offscreen video driver (unless SDL_VIDEODRIVER names another) the first time a picture is
// asked for, and kept for the next ones.
#include <memory>
#include <string>

namespace rt {

class GlWindow;
class Renderer;

class OffscreenGraphics {
public:
    OffscreenGraphics();
    ~OffscreenGraphics();
    OffscreenGraphics(const OffscreenGraphics&) = delete;
    OffscreenGraphics& operator=(const OffscreenGraphics&) = delete;

    // The renderer, made on first use; null (the reason logged once, and in LastError) when no
    // GL context can be had.
    Renderer* Acquire();
    const std::string& LastError() const { return error_; }

private:
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<Renderer> renderer_;  // after window_: goes first, while its context lives
    std::string error_;
    bool tried_ = false;
};

}  // namespace rt
