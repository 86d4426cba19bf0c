#pragma once
// The platform's analytics service as the game uses it: named events with named parameters,
// each a string, a 64-bit integer or a floating-point number. Delivery is the concern of the
// implementation (the embedded JSON-lines log, or a real backend); events carry no result.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace rt {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;
};

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    virtual void LogEvent(std::string_view eventName,
                          std::initializer_list<AnalyticsParameter> parameters) = 0;

    // The service the game reports to (set by whoever owns it; null: events are dropped).
    static AnalyticsService* Current() { return current_; }
    static void SetCurrent(AnalyticsService* service) { current_ = service; }

private:
    static inline AnalyticsService* current_ = nullptr;
};

}  // namespace rt
