#pragma once
// Where a daily challenge stands, as the "Progress" analytics event is raised with it: Start when
// the home screen finds it open and untouched, Complete when its goal is reached.
#include <string_view>

enum class KZAnalyticsProgressStatus { None = -1, Start = 0, Ongoing = 1, Fail = 2, Complete = 3, End = 4 };

// The plain value names, used as the status argument of Progress.
constexpr std::string_view ToString(KZAnalyticsProgressStatus status) {
    switch (status) {
        case KZAnalyticsProgressStatus::Start:
            return "Start";
        case KZAnalyticsProgressStatus::Ongoing:
            return "Ongoing";
        case KZAnalyticsProgressStatus::Fail:
            return "Fail";
        case KZAnalyticsProgressStatus::Complete:
            return "Complete";
        case KZAnalyticsProgressStatus::End:
            return "End";
        case KZAnalyticsProgressStatus::None:
            break;
    }
    return "None";
}
