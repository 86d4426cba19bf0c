#pragma once
// The player's window (SDL, here on its offscreen video driver) on the headless clock: the window's
// size gives the game view, its canvas and its column exactly as for a player (the window's own
// events, ViewLayout), while every frame lasts 1/60 s and follows the last at once, and nothing
// is drawn unless a picture is asked for (the window's renderer draws it).
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/headless/HeadlessBackend.h"
#include "platform/loop/Backend.h"
#include "platform/loop/Screen.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/sdl/GlWindow.h"
#include "platform/sdl/SdlBackend.h"

namespace rt::test {

class FixedStepWindow : public Backend {
public:
    // Null, with the reason in `why`, when no window or GL context can be had.
    static std::unique_ptr<FixedStepWindow> Open(int width, int height, std::string& why) {
        SdlBackendOptions options;
        options.videoDriver = "offscreen";
        options.windowWidth = width;
        options.windowHeight = height;
        std::unique_ptr<SdlBackend> window = SdlBackend::Create(options, why);
        if (!window) return nullptr;
        return std::unique_ptr<FixedStepWindow>(new FixedStepWindow(std::move(window)));
    }

    bool IsHeadless() const override { return false; }
    double BeginFrame() override { return HeadlessBackend::kFrameSeconds; }
    void PollEvents(Engine& engine) override { window_->PollEvents(engine); }
    Renderer* AcquireRenderer() override { return window_->AcquireRenderer(); }
    std::string RendererProblem() const override { return window_->RendererProblem(); }

    // The player drags the window to another size (it takes effect at the next frame's events).
    void Resize(int width, int height) { SDL_SetWindowSize(window_->Window().Window(), width, height); }

    // Draws a frame as the window shows it and reads it back whole: the game's column and the
    // bars beside or above it, window pixels from the top left.
    bool DrawWindow(Engine& engine, Image& out) {
        Renderer* renderer = window_->AcquireRenderer();
        if (renderer == nullptr) return false;
        window_->Render(engine);
        const Screen& screen = Screen::Current();
        renderer->ReadWindowPixels(screen.windowWidth, screen.windowHeight, out);
        return true;
    }

private:
    explicit FixedStepWindow(std::unique_ptr<SdlBackend> window) : window_(std::move(window)) {}
    std::unique_ptr<SdlBackend> window_;
};

}  // namespace rt::test
