#pragma once
// The device's calendar clock, as the save data counts dates: 100-nanosecond ticks since
// 00:00:00 on 1 January of year 1 (proleptic Gregorian), read as local time with no time-zone
// conversion. Two devices that share a cloud copy must agree on this unit, so it never changes.
#include <cstdint>

namespace rt {

class LocalClock {
public:
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = TicksPerSecond * 86'400;
    // 1970-01-01 00:00:00 in ticks.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    virtual ~LocalClock() = default;
    // Local wall time now, in ticks.
    virtual int64_t NowTicks() const = 0;

    // The real clock of this machine.
    static const LocalClock& System();
    // The clock the game reads: the one set last, or System() when none is set (null resets).
    static const LocalClock& Current() { return current_ ? *current_ : System(); }
    static void SetCurrent(const LocalClock* clock) { current_ = clock; }

    // Ticks of local wall-clock seconds since 1970 (and the nanoseconds past them). A clock set
    // beyond the ticks' range (after year 29228, before year 1) reads as its end.
    static int64_t TicksFromLocalSeconds(int64_t localSeconds, int64_t nanoseconds);
    // Ticks of a local calendar time (month 1 to 12, day 1 to 31). No range check beyond the
    // ticks' own: callers pass real dates.
    static int64_t TicksFromLocalDate(int year, int month, int day, int hour = 0, int minute = 0,
                                      int second = 0);

private:
    static inline const LocalClock* current_ = nullptr;
};

}  // namespace rt
