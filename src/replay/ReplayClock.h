#pragma once
// The calendar clock of a recorded or replayed run: it starts where the recording says and then
// follows the game's unscaled time, never the machine's clock, so the daily features see the
// same dates in the replay as in the recording however fast either ran.
#include <cmath>
#include <cstdint>

#include "platform/core/LocalClock.h"
#include "platform/loop/Engine.h"

class ReplayClock final : public rt::LocalClock {
public:
    explicit ReplayClock(int64_t startTicks) : startTicks_(startTicks) {}

    int64_t NowTicks() const override {
        const rt::Engine* engine = rt::Engine::Current();
        const double seconds =
            engine != nullptr ? const_cast<rt::Engine*>(engine)->GetTime().unscaledTime : 0.0;
        return startTicks_ + static_cast<int64_t>(std::llround(seconds * TicksPerSecond));
    }
    int64_t StartTicks() const { return startTicks_; }

private:
    int64_t startTicks_;
};
