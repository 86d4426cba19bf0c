#pragma once
// Analytics: named events with string, integer and floating-point parameters, sent as they
// happen. The live service is the one the game made (Instance()); without one events are dropped.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Singleton.h"

namespace rt {

using AnalyticsValue = std::variant<std::string, int64_t, double>;
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

class Analytics : public Singleton<Analytics> {
public:
    virtual ~Analytics() = default;
    virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

}  // namespace rt
