#pragma once
// An SDL window with an OpenGL 3.3 core context, current on this thread while it lives.
// Each one starts SDL's video for itself (SDL counts the starts), so a hidden window for
// headless screenshots and the player's window work the same way.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/sdl/GlxCopySubBuffer.h"

struct SDL_Window;

namespace rt {

struct GlWindowOptions {
    std::string title = "Road Trot";
    int width = 540;  // window points
    int height = 960;
    bool hidden = false;
    bool resizable = true;
    bool fullscreen = false;
    // SDL video driver to use ("offscreen" for a context with no display); empty: SDL's choice.
    std::string videoDriver;
    // Whether `videoDriver` wins over an SDL_VIDEODRIVER set in the environment.
    bool driverOverridesEnvironment = true;
};

class GlWindow {
public:
    // Null, with the reason in `why`, when SDL video, the window or the context cannot be had.
    static std::unique_ptr<GlWindow> Create(const GlWindowOptions& options, std::string& why);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* Window() const { return window_; }
    // The serial of this GL context for GpuReleaseQueue.
    uint64_t Context() const { return context_; }
    glm::ivec2 WindowSize() const;    // points
    glm::ivec2 DrawableSize() const;  // pixels (larger on HiDPI displays)
    void Swap();
    // Whether the window can show a part of its back buffer and keep the back buffer as it is
    // (an X window through GLX's copy of a sub-rectangle; an offscreen surface, which needs no
    // showing), so the next frame may draw only what changes.
    bool CanShowRegion() const { return copySubBuffer_.Available() || offscreen_; }
    // Shows that part of the back buffer (drawable pixels from the top-left); CanShowRegion only.
    void ShowRegion(int x, int y, int width, int height);
    // Whether the back buffer still holds the frame after a Swap (an offscreen surface does).
    bool SwapKeepsBackBuffer() const { return offscreen_; }
    // Makes this window's context the current one (another window may have taken it).
    bool MakeCurrent();
    // 0 off, 1 every refresh, 2 every second refresh; false when the driver refuses it.
    bool SetSwapInterval(int interval);
    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const;
    // Display refresh rate in Hz, 0 when unknown.
    int RefreshRate() const;
    const std::string& VideoDriver() const { return driver_; }

private:
    GlWindow() = default;

    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
    uint64_t context_ = 0;
    bool videoStarted_ = false;
    bool offscreen_ = false;
    GlxCopySubBuffer copySubBuffer_;
    std::string driver_;
};

}  // namespace rt
