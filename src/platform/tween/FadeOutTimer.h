#pragma once
// The clock of a one-shot effect that starts at full strength and dies away over its length (a
// flash, a shake). The frame it starts in counts as its first moment whatever that frame's
// length, so one slow frame cannot skip the effect; it runs on whatever time it is stepped with.
#include <algorithm>

namespace rt {

class FadeOutTimer {
public:
    // Starts (or restarts) the effect; a length of zero or less, or not a number, stops it.
    void Start(float durationSeconds) {
        if (!(durationSeconds > 0.0f)) {
            Stop();
            return;
        }
        durationSeconds_ = durationSeconds;
        elapsedSeconds_ = 0.0f;
        isFirstFrame_ = true;
    }
    void Stop() {
        durationSeconds_ = 0.0f;
        elapsedSeconds_ = 0.0f;
    }
    bool IsRunning() const { return durationSeconds_ > 0.0f; }
    // Moves it on by a frame; false once it has ended (or was not running).
    bool Step(float deltaSeconds) {
        if (!IsRunning()) return false;
        if (isFirstFrame_) {
            isFirstFrame_ = false;
            return true;
        }
        elapsedSeconds_ += deltaSeconds;
        if (elapsedSeconds_ >= durationSeconds_) {
            Stop();
            return false;
        }
        return true;
    }
    float ElapsedSeconds() const { return elapsedSeconds_; }
    // 1 at the start to 0 at the end, easing out: most of it is gone after the first few frames.
    float Strength() const {
        if (!IsRunning()) return 0.0f;
        const float t = std::clamp(elapsedSeconds_ / durationSeconds_, 0.0f, 1.0f);
        return (1.0f - t) * (1.0f - t);
    }

private:
    float durationSeconds_ = 0.0f;  // 0: not running
    float elapsedSeconds_ = 0.0f;
    bool isFirstFrame_ = false;
};

}  // namespace rt
