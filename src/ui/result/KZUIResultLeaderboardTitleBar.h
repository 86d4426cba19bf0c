#pragma once
// The title bar of the result screen's weekly top four: the week it covers, from its Sunday to
// the next Sunday ("Jan 3 ~ Jan 10"), each written as the current language writes a short date.
#include <cstdint>
#include <string>

#include "platform/scene/Behaviour.h"

namespace rt {
class Text;
}  // namespace rt

class KZUIResultLeaderboardTitleBar : public rt::Behaviour {
public:
    rt::Text* dateText = nullptr;  // child "Date"

    // Writes the current week, the first time only.
    void EnsureDateText();

    // The week of the local time `nowTicks`: start = that day minus the days since the last
    // Sunday (0 on a Sunday), end = start + 7 days.
    static std::string WeekText(int64_t nowTicks);
    // A local day number (days since 1970-01-01) as a short month and day in the current language.
    static std::string ShortMonthDay(int64_t dayNumber);

private:
    bool hasDateText = false;
};
