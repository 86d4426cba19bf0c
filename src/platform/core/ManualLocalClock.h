#pragma once
// A calendar clock that stands still until told to move: tests and replays set the date.
#include <cstdint>

#include "platform/core/LocalClock.h"

namespace rt {

class ManualLocalClock final : public LocalClock {
public:
    explicit ManualLocalClock(int64_t ticks = TicksFromLocalDate(2024, 1, 1)) : ticks_(ticks) {}

    int64_t NowTicks() const override { return ticks_; }
    void SetTicks(int64_t ticks) { ticks_ = ticks; }
    void AdvanceSeconds(double seconds) { ticks_ += static_cast<int64_t>(seconds * TicksPerSecond); }

private:
    int64_t ticks_;
};

}  // namespace rt
