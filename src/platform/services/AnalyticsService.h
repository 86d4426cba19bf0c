#pragma once
// The platform's analytics service as the game uses it: named events with named parameters,
// each a string, a 64-bit integer or a floating-point number. Delivery is the concern of the
// implementation (the embedded JSON-lines log, or a real backend); events carry no result.
//
// Before it collects, a service is asked whether what it depends on is there (a synchronous
// answer), and may be asked to fix that in the background; the fix answers on the main loop.
// Events logged before collection is enabled are kept (up to a bound) and delivered once it is.
//
// The names and string values of an event are views: they need to live only for the call, so a
// caller can send literals and enumeration names without building a string.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <variant>

namespace rt {

struct AnalyticsParameter {
    std::string_view name;
    std::variant<std::string_view, int64_t, double> value;
};

// Why a service is not ready; Available when it is.
enum class AnalyticsDependencyStatus {
    Available,
    UnavailableMissing,      // the folder it writes to does not exist (yet)
    UnavailableNotWritable,  // it exists but cannot be written (permissions, not a folder)
    UnavailableOther,
};

constexpr std::string_view ToString(AnalyticsDependencyStatus status) {
    switch (status) {
        case AnalyticsDependencyStatus::Available:
            return "Available";
        case AnalyticsDependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case AnalyticsDependencyStatus::UnavailableNotWritable:
            return "UnavailableNotWritable";
        case AnalyticsDependencyStatus::UnavailableOther:
            break;
    }
    return "UnavailableOther";
}

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    virtual void LogEvent(std::string_view eventName,
                          std::initializer_list<AnalyticsParameter> parameters) = 0;

    // Whether the service can deliver now. A service with nothing to depend on always can.
    virtual AnalyticsDependencyStatus CheckDependencies() { return AnalyticsDependencyStatus::Available; }
    // Tries to make CheckDependencies() answer Available; `done` runs on the main loop in a later
    // frame, never inside this call (check again there).
    virtual void FixDependenciesAsync(std::function<void()> done) { pendingFix_ = std::move(done); }
    // From the main loop: runs a finished fix's continuation.
    virtual void Poll() {
        if (!pendingFix_) return;
        std::function<void()> done = std::move(pendingFix_);
        pendingFix_ = nullptr;
        done();
    }
    virtual void SetCollectionEnabled(bool enabled) { collectionEnabled_ = enabled; }
    bool IsCollectionEnabled() const { return collectionEnabled_; }

    // The service the game reports to (set by whoever owns it; null: events are dropped).
    static AnalyticsService* Current() { return current_; }
    static void SetCurrent(AnalyticsService* service) { current_ = service; }

protected:
    bool collectionEnabled_ = false;

private:
    std::function<void()> pendingFix_;
    static inline AnalyticsService* current_ = nullptr;
};

}  // namespace rt
