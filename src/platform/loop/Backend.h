#pragma once
// What the frame loop needs from the machine it runs on: a clock, events, drawing and pacing.
// The headless backend steps fixed 1/60 s frames as fast as it can; the SDL one has a window.
#include <string>

namespace rt {

class Engine;
class Renderer;

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool IsHeadless() const = 0;
    // Real seconds since the previous frame began (the first frame: one nominal frame).
    virtual double BeginFrame() = 0;
    // Reads window and input events into the engine's input state.
    virtual void PollEvents(Engine& engine) {}
    // Draws the 3D scene and then the UI.
    virtual void Render(Engine& engine) {}
    virtual void Present(Engine& engine) {}
    // Sleeps as long as the target frame rate and swap interval ask for.
    virtual void Pace(Engine& engine) {}
    // The GL renderer of this backend, for screenshots and off-screen targets: the window's, or
    // (headless) one on a hidden context made on first use. Null when none can be had.
    virtual Renderer* AcquireRenderer() { return nullptr; }
    // Why AcquireRenderer gave null, for messages.
    virtual std::string RendererProblem() const { return "this backend has no renderer"; }
};

// A part of the engine that takes part in some phases of every frame (physics, UI input).
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void OnFixedStep(Engine& engine, float fixedDeltaTime) {}
    virtual void OnPointerDispatch(Engine& engine) {}
    virtual void OnLateUpdate(Engine& engine) {}
};

}  // namespace rt
