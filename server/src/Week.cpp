/*
 * Names a moment's week by its Sunday in UTC, rounding down to whole days even before 1970.
 */
#include "Week.h"

#include <chrono>
#include <cstdio>

namespace rts {

std::string WeekOf(int64_t epochMs) {
    using namespace std::chrono;
    sys_days day = floor<days>(sys_time<milliseconds>(milliseconds(epochMs)));
    // Wednesday 2027-01-06 is 3 days past Sunday, giving 2027-01-03; a Sunday subtracts 0.
    sys_days sunday = day - (weekday(day) - Sunday);
    year_month_day date(sunday);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

}  // namespace rts
