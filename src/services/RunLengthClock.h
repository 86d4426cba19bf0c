#pragma once
// How long the current endless run has been played, for the online leaderboard (the server
// checks a score against the run's length). Counts game time in Play, a continued run included,
// and starts again when the player is back home. It also tells whoever asks (`playing`) when play
// frames begin and end: the online answers wait outside them, as play frames touch no heap.
#include <cstdint>
#include <functional>

#include "platform/loop/Backend.h"

class RunLengthClock final : public rt::EngineModule {
public:
    void OnLateUpdate(rt::Engine& engine) override;
    int64_t Milliseconds() const { return static_cast<int64_t>(seconds_ * 1000.0); }
    std::function<void(bool inPlay)> playing;

private:
    double seconds_ = 0.0;
    bool inPlay_ = false;
};
