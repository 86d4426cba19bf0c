/*
 * Turns the current local time into the text of a week and writes it once into the title bar. The
 * week's start comes from the game service store as a day number, which is split into month and
 * day and put into the localized date pattern.
 */
#include "ui/result/KZUIResultLeaderboardTitleBar.h"

#include "platform/core/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/services/GameServiceStore.h"
#include "platform/services/Localization.h"
#include "platform/ui/Text.h"

namespace {

// Month (1 to 12) and day of a day number (days since 1970-01-01), proleptic Gregorian.
void KZUIResultLeaderboardTitleBarCivil(int64_t days, int& month, int& day) {
    // Moves day 0 to 1 March of year 0. With years that start in March the leap day comes last and
    // does not shift the other months.
    const int64_t z = days + 719468;
    // Division in C++ rounds towards zero, so a negative z is lowered first: -1 gives era -1, not
    // 0.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Counts months from March as 0. Day number 0 gives doy 306 and mp 10, which becomes day 1 of
    // month 1.
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
}

void KZUIResultLeaderboardTitleBarReplace(std::string& text, std::string_view token,
                                          const std::string& value) {
    // Replaces the first occurrence; a pattern without the token stays as it is.
    const size_t at = text.find(token);
    if (at != std::string::npos) text.replace(at, token.size(), value);
}

}  // namespace

std::string KZUIResultLeaderboardTitleBar::ShortMonthDay(int64_t dayNumber) {
    int month = 1;
    int day = 1;
    KZUIResultLeaderboardTitleBarCivil(dayNumber, month, day);
    rt::Localization& localization = rt::Localization::Current();
    const std::string monthName(localization.Get("Date/Month" + std::to_string(month)));
    std::string text(localization.Get("Date/MonthDay"));
    KZUIResultLeaderboardTitleBarReplace(text, "{month}", monthName);
    KZUIResultLeaderboardTitleBarReplace(text, "{day}", std::to_string(day));
    return text;
}

std::string KZUIResultLeaderboardTitleBar::WeekText(int64_t nowTicks) {
    const int64_t start = rt::GameServiceStore::WeekStartDay(nowTicks);
    return ShortMonthDay(start) + " ~ " + ShortMonthDay(start + 7);
}

void KZUIResultLeaderboardTitleBar::EnsureDateText() {
    if (hasDateText) return;
    if (dateText == nullptr)
        if (rt::Node* date = GetNode()->Find("Date")) dateText = date->GetComponent<rt::Text>();
    if (dateText == nullptr) {
        rt::Log::Error(GetNode()->Path() + ": the weekly title bar has no text \"Date\"");
        return;
    }
    // Set once the text is found, so a failed lookup is tried again at the next call.
    hasDateText = true;
    dateText->SetText(WeekText(rt::LocalClock::Current().NowTicks()));
}
