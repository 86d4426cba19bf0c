#include "platform/core/LocalClock.h"

#include <ctime>
#include <limits>

namespace rt {
namespace {

class SystemLocalClock final : public LocalClock {
public:
    int64_t NowTicks() const override {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        tm local{};
        localtime_r(&now.tv_sec, &local);
        // tm_gmtoff turns UTC seconds into the local wall time (daylight saving included).
        return TicksFromLocalSeconds(static_cast<int64_t>(now.tv_sec) + local.tm_gmtoff, now.tv_nsec);
    }
};

// Days from 1970-01-01 to a civil date (Howard Hinnant's days_from_civil).
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
    // Years run from March, which puts the leap day last. 1970-01-01 becomes day 306 of year 1969:
    // era 4, yearOfEra 369, dayOfEra 135080, result 0.
    year -= month <= 2 ? 1 : 0;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

}  // namespace

const LocalClock& LocalClock::System() {
    static const SystemLocalClock clock;
    return clock;
}

int64_t LocalClock::TicksFromLocalSeconds(int64_t localSeconds, int64_t nanoseconds) {
    // Ticks end in year 29228 and start in year 1: a clock set beyond either end stops there.
    constexpr int64_t MaxSeconds =
        (std::numeric_limits<int64_t>::max() - UnixEpochTicks) / TicksPerSecond - 1;
    constexpr int64_t MinSeconds = -UnixEpochTicks / TicksPerSecond;
    if (localSeconds > MaxSeconds) return UnixEpochTicks + MaxSeconds * TicksPerSecond;
    if (localSeconds < MinSeconds) return 0;
    return UnixEpochTicks + localSeconds * TicksPerSecond + nanoseconds / 100;
}

int64_t LocalClock::TicksFromLocalDate(int year, int month, int day, int hour, int minute, int second) {
    const int64_t days = DaysFromCivil(year, month, day);
    const int64_t seconds = days * 86'400 + int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
    return TicksFromLocalSeconds(seconds, 0);
}

}  // namespace rt
