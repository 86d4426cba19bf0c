#pragma once
// The backend of a recorded or replayed run: the real one (a window, or none) with the frame's
// length made whole sixtieths of a second. Recording, each frame lasts the whole number of
// sixtieths nearest its real time (headless: always one); replaying, what the recording says.
// So a run recorded in a window replays headless, frame for frame.
#include <memory>
#include <string>

#include "platform/loop/Backend.h"

class ReplayBackend : public rt::Backend {
public:
    static constexpr double kTickSeconds = 1.0 / 60.0;

    explicit ReplayBackend(std::unique_ptr<rt::Backend> inner) : inner_(std::move(inner)) {}

    // Replaying: every frame from now on lasts `ticks` sixtieths, whatever the real time.
    void SetReplayTicks(int ticks) {
        replaying_ = true;
        ticks_ = ticks;
    }
    // The length of the frame begun last, in sixtieths.
    int Ticks() const { return ticks_; }

    bool IsHeadless() const override { return inner_->IsHeadless(); }
    double BeginFrame() override;
    void PollEvents(rt::Engine& engine) override { inner_->PollEvents(engine); }
    void Render(rt::Engine& engine) override { inner_->Render(engine); }
    void Present(rt::Engine& engine) override { inner_->Present(engine); }
    void Pace(rt::Engine& engine) override { inner_->Pace(engine); }
    rt::Renderer* AcquireRenderer() override { return inner_->AcquireRenderer(); }
    std::string RendererProblem() const override { return inner_->RendererProblem(); }

private:
    std::unique_ptr<rt::Backend> inner_;
    bool replaying_ = false;
    int ticks_ = 1;
};
