/*
 * Each event is flattened to text during the call, so tests compare whole lines in `events`
 * instead of typed parameters.
 */
#pragma once
// An analytics service for tests: keeps every event, in order, as "Name k=v k=v".
#include <string>
#include <vector>

#include "platform/services/AnalyticsService.h"

namespace rt {

class RecordingAnalyticsService final : public AnalyticsService {
public:
    void LogEvent(std::string_view eventName, std::initializer_list<AnalyticsParameter> parameters) override {
        std::string line(eventName);
        for (const AnalyticsParameter& parameter : parameters) {
            line += " ";
            line += parameter.name;
            line += "=";
            // The variant holds one alternative, so at most one of these three checks adds text. A
            // double goes through std::to_string, which prints six decimals: 1.5 is kept as
            // "1.500000".
            if (const auto* text = std::get_if<std::string_view>(&parameter.value)) line += *text;
            if (const auto* number = std::get_if<int64_t>(&parameter.value)) line += std::to_string(*number);
            if (const auto* real = std::get_if<double>(&parameter.value)) line += std::to_string(*real);
        }
        events.push_back(std::move(line));
    }

    std::vector<std::string> events;
};

}  // namespace rt
