#pragma once
// No window, no clock: every frame lasts exactly 1/60 s (or the length given) and follows the
// last at once.
// Nothing is drawn each frame; a picture (a screenshot, an off-screen target) is rendered only
// when asked for, on a hidden GL context made the first time.
#include <cstdint>
#include <memory>

#include "platform/loop/Backend.h"

namespace rt {

class OffscreenGraphics;

class HeadlessBackend : public Backend {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    HeadlessBackend();
    // Frames of `frameSeconds` each: longer frames take a test through many whole games (whose
    // screens fade in real time) in fewer steps.
    explicit HeadlessBackend(double frameSeconds);
    ~HeadlessBackend() override;
    bool IsHeadless() const override { return true; }
    double BeginFrame() override;
    // With an audio device open (a disk recording, say), each frame waits until the sound has
    // been mixed up to the frame's time, so what is heard lines up with the game.
    void FollowAudioClock(bool follow) { followAudioClock_ = follow; }
    Renderer* AcquireRenderer() override;
    std::string RendererProblem() const override;

private:
    std::unique_ptr<OffscreenGraphics> graphics_;
    bool followAudioClock_ = false;
    int64_t frames_ = 0;
    double frameSeconds_ = kFrameSeconds;
};

}  // namespace rt
