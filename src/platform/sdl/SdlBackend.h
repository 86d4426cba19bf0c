#pragma once
// The player's backend: a resizable portrait window with an OpenGL 3.3 core context, the real
// clock, input from mouse, touch, keyboard and gamepads, and frame pacing by sleeping.
//
// Window: default 540 x 960 points, F11 switches fullscreen (the desktop's resolution). The game
// view keeps a phone shape inside it (ViewLayout): Screen::Current() follows the view rectangle
// every frame, in drawable pixels (HiDPI displays have more pixels than points).
//
// Input, into Input::Current() in window pixels (drawable pixels from the window's top-left;
// Screen::WindowToView gives view pixels): the left mouse button is finger 0; touches are
// fingers with ids from kTouchIdBase up (the touch's own mouse echo is ignored); a gamepad's
// left and right shoulders press the left and right halves of the view as fingers
// kGamepadLeftId and kGamepadRightId at the halves' centres, its B button is Escape (the back
// key). Keys: Escape (and the Android-style back key), arrows, space, enter, F11.
//
// Window events reach the game through Engine::GetApplication(): losing focus or being
// minimised pauses (everything held is released), coming back resumes, closing the window asks
// the engine to quit; the quit notification goes out at the end of the frame in which the
// engine was asked to quit, however that came about. While minimised, nothing is drawn and the
// loop runs at most FramePacer::kHiddenFrameRate frames a second.
//
// A frame is drawn only where it changed (Renderer::RenderChangedFrame) and shown only when it
// changed something: a still screen is neither drawn nor swapped, while the game's frames go on
// at the rate it asked for (the pacer sleeps a frame that had no swap to wait on). Where the
// window can show a part of its back buffer and keep the rest (GlWindow::CanShowRegion), a
// small change is drawn and shown on its own; elsewhere a changed frame is drawn whole and
// swapped.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/loop/Backend.h"
#include "platform/render/Renderer.h"
#include "platform/sdl/FramePacer.h"

namespace rt {

class GlWindow;
class Engine;

struct SdlBackendOptions {
    int windowWidth = 540;  // points
    int windowHeight = 960;
    bool fullscreen = false;
    bool hidden = false;
    std::string title = "Road Trot";
    // SDL video driver ("offscreen" runs with no display, for tests); empty: SDL's choice.
    std::string videoDriver;
    // A replay plays in the window: the player's mouse, touch, keys and gamepad and the window's
    // focus and minimising reach no game (closing the window still quits).
    bool ignorePlayer = false;
};

class SdlBackend : public Backend {
public:
    static constexpr int64_t kGamepadLeftId = 1000;
    static constexpr int64_t kGamepadRightId = 1001;
    static constexpr int64_t kTouchIdBase = int64_t{1} << 32;

    // Null, with the reason in `why`, when no window or GL context can be had.
    static std::unique_ptr<SdlBackend> Create(const SdlBackendOptions& options, std::string& why);
    ~SdlBackend() override;

    bool IsHeadless() const override { return false; }
    double BeginFrame() override;
    void PollEvents(Engine& engine) override;
    void Render(Engine& engine) override;
    void Present(Engine& engine) override;
    void Pace(Engine& engine) override;
    Renderer* AcquireRenderer() override;
    std::string RendererProblem() const override;

    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const;
    // Frames drawn and shown since the window opened (a frame that changed nothing is not shown).
    int64_t PresentedFrames() const { return presentedFrames_; }
    GlWindow& Window() { return *window_; }

private:
    SdlBackend();
    void UpdateScreen();
    void ApplySwapInterval(int vSyncCount);
    void HandleWindowEvent(Engine& engine, const void* event);
    void SetGamepadFinger(int64_t id, bool right, bool down);
    void UpdatePause(Engine& engine);

    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<Renderer> renderer_;  // after window_: goes first, while its context lives
    FramePacer pacer_;
    double lastFrameStart_ = -1.0;
    int appliedSwapInterval_ = -1;
    bool swapPaces_ = false;
    bool warnedSwapInterval_ = false;
    bool focused_ = true;
    bool minimised_ = false;
    bool ignorePlayer_ = false;
    bool keepAwakeApplied_ = false;
    bool gamepadStarted_ = false;
    Renderer::DrawnFrame frame_;   // what this frame drew
    bool swapped_ = false;         // this frame was shown by a swap
    bool backBufferKept_ = false;  // the back buffer holds the last frame shown
    bool mustShow_ = true;         // the window lost its picture: draw and show the next frame whole
    int64_t presentedFrames_ = 0;
};

}  // namespace rt
