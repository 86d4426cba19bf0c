#pragma once
// The analytics of a desktop: each event is one JSON line, {"event": name, "parameters": {...}},
// appended to a file in the data directory ("analytics.jsonl"). A file that cannot be written is
// reported once and the events are dropped.
#include <string>

#include "platform/services/Analytics.h"

namespace rt {

class JsonLinesAnalytics final : public Analytics {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    explicit JsonLinesAnalytics(std::string dataDirectory);
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;
    const std::string& FilePath() const { return path_; }

private:
    std::string path_;
    bool reportedFailure_ = false;
};

}  // namespace rt
