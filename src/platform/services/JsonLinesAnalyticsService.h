#pragma once
// The embedded analytics service: every event is appended as one JSON object on one line to
// "Analytics.jsonl" in the data directory, {"event":"Progress","params":{"ChallengeType":...}}.
// The file is opened for each event (events are rare: a few per run), so nothing is held open
// and a killed process loses at most the line being written.
#include <string>

#include "platform/services/AnalyticsService.h"

namespace rt {

class JsonLinesAnalyticsService final : public AnalyticsService {
public:
    static constexpr const char* FileName = "Analytics.jsonl";

    explicit JsonLinesAnalyticsService(std::string dataDirectory);

    void LogEvent(std::string_view eventName, std::initializer_list<AnalyticsParameter> parameters) override;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
    bool failureReported_ = false;
};

}  // namespace rt
