/*
 * Turns an engine's unscaled seconds into calendar ticks and converts ticks to and from local date
 * text. The reading is the sum of the start, the accumulated moves and the engine's time, so
 * moving the clock by hand changes only the moves. Parsing checks the shape and ranges of the text
 * before converting; formatting works in integers and drops fractions of a second.
 */
#include "platform/loop/GameTimeLocalClock.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/loop/Engine.h"

namespace rt {
namespace {

// The length test comes before any character is read, so a short text just gives false. Checking
// each digit also shuts out a minus sign, which from_chars would accept.
bool GameTimeLocalClockNumber(std::string_view text, size_t at, size_t digits, int& out) {
    if (at + digits > text.size()) return false;
    for (size_t i = at; i < at + digits; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    std::from_chars(text.data() + at, text.data() + at + digits, out);
    return true;
}

bool GameTimeLocalClockLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

}  // namespace

int64_t GameTimeLocalClock::NowTicks() const {
    const double seconds = engine_ != nullptr ? engine_->GetTime().unscaledTime : 0.0;
    return start_ + moved_ +
           static_cast<int64_t>(std::llround(seconds * static_cast<double>(TicksPerSecond)));
}

void GameTimeLocalClock::AdvanceSeconds(double seconds) {
    moved_ += static_cast<int64_t>(std::llround(seconds * static_cast<double>(TicksPerSecond)));
}

void GameTimeLocalClock::SetNow(int64_t ticks) {
    // Only the difference is added: reading 100 with 130 wanted, moved_ grows by 30.
    moved_ += ticks - NowTicks();
}

bool GameTimeLocalClock::ParseLocalDate(std::string_view text, int64_t& ticks) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The size test must stay ahead of text[4] and text[7], which a four-digit text does not have.
    if (!GameTimeLocalClockNumber(text, 0, 4, year) || text.size() < 10 || text[4] != '-' || text[7] != '-' ||
        !GameTimeLocalClockNumber(text, 5, 2, month) || !GameTimeLocalClockNumber(text, 8, 2, day))
        return false;
    if (text.size() > 10) {
        if (text.size() != 16 && text.size() != 19) return false;
        if (text[10] != 'T' || text[13] != ':' || !GameTimeLocalClockNumber(text, 11, 2, hour) ||
            !GameTimeLocalClockNumber(text, 14, 2, minute))
            return false;
        if (text.size() == 19 && (text[16] != ':' || !GameTimeLocalClockNumber(text, 17, 2, second)))
            return false;
    }
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59)
        return false;
    // The month is known to be 1 to 12 here, so the index is in range. 2028-02-29 passes,
    // 2027-02-29 does not.
    const int monthDays = kDays[month - 1] + (month == 2 && GameTimeLocalClockLeapYear(year) ? 1 : 0);
    if (day > monthDays) return false;
    ticks = TicksFromLocalDate(year, month, day, hour, minute, second);
    return true;
}

std::string GameTimeLocalClock::FormatLocalDate(int64_t ticks) {
    // Civil date from days since 1970-01-01 (Howard Hinnant's civil_from_days).
    int64_t days = (ticks - UnixEpochTicks) / TicksPerDay;
    int64_t rest = (ticks - UnixEpochTicks) % TicksPerDay / TicksPerSecond;
    // Division rounds toward zero, so a time before 1970 needs the day before: one second before
    // the epoch gives day 0 and rest -1, corrected to day -1 and rest 86399.
    if (ticks < UnixEpochTicks && (ticks - UnixEpochTicks) % TicksPerDay != 0) {
        days -= 1;
        rest = (ticks - UnixEpochTicks - days * TicksPerDay) / TicksPerSecond;
    }
    // Counts from 1 March of year 0, which puts the leap day at the end of a year.
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    const int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
    // Months count from March, so January and February take the next year's number. Day 0 gives
    // dayOfYear 306 and mp 10, hence 1 January 1970.
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    char text[128];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld",
                  static_cast<long long>(year), static_cast<long long>(month), static_cast<long long>(day),
                  static_cast<long long>(rest / 3600), static_cast<long long>(rest / 60 % 60),
                  static_cast<long long>(rest % 60));
    return text;
}

}  // namespace rt
