#pragma once
// A calendar clock for automation (--clock, the soak, the bot): it starts at a given local time
// and moves with the game's unscaled time, so a headless run's simulated hours are hours of the
// calendar too and the daily features turn over as fast as the frames go. The driver's `clock`
// command moves it on (or back) at once.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/LocalClock.h"

namespace rt {

class Engine;

class GameTimeLocalClock final : public LocalClock {
public:
    explicit GameTimeLocalClock(int64_t startTicks) : start_(startTicks) {}

    // Until it follows an engine, the clock stands at its start (plus any moves).
    void Follow(Engine* engine) { engine_ = engine; }
    int64_t NowTicks() const override;
    void AdvanceSeconds(double seconds);
    // Now reads `ticks`.
    void SetNow(int64_t ticks);
    // What AdvanceSeconds and SetNow have moved it by, in all (a recording notes each move).
    int64_t MovedTicks() const { return moved_; }
    int64_t StartTicks() const { return start_; }

    // "2027-01-02", "2027-01-02T09:30" or "2027-01-02T09:30:15" (local time, years 1 to 9999) in
    // ticks; false for anything else, an impossible date included.
    static bool ParseLocalDate(std::string_view text, int64_t& ticks);
    // The same form back, to the second: "2027-01-02T09:30:15".
    static std::string FormatLocalDate(int64_t ticks);

private:
    int64_t start_;
    int64_t moved_ = 0;  // ticks added by AdvanceSeconds and SetNow
    Engine* engine_ = nullptr;
};

}  // namespace rt
