#pragma once
// Analytics on road-trot-server: events are kept in a ring in memory and uploaded in batches
// (POST /v1/analytics, at most 100 events a request) every few seconds while collection is on.
// Logging an event formats it into a slot of the ring made at start-up: no heap allocation, so
// play frames may log. When the ring is full the oldest event makes room (counted, and said at
// the next upload). Events are not kept across a restart: what the server missed of a session
// that ended offline is lost, as a log line says.
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/loop/Backend.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/online/OnlineSession.h"

namespace rt {

class ServerAnalyticsService final : public AnalyticsService,
                                     public OnlineSession::Part,
                                     public EngineModule {
public:
    static constexpr size_t RingEvents = 256;
    static constexpr size_t EventBytes = 1024;  // one event's JSON; a longer one is dropped
    static constexpr size_t MaxBatch = 100;
    static constexpr double UploadIntervalSeconds = 5.0;
    // At quit, how long the last batch may take while the server answers.
    static constexpr double QuitWaitSeconds = 1.0;

    explicit ServerAnalyticsService(OnlineSession& session);
    ~ServerAnalyticsService() override;

    void LogEvent(std::string_view eventName, std::initializer_list<AnalyticsParameter> parameters) override;
    void OnLateUpdate(Engine&) override { Poll(); }
    void SetCollectionEnabled(bool enabled) override {
        AnalyticsService::SetCollectionEnabled(enabled);
        collecting_.store(enabled);
    }

    // At quit, before the session stops: sends what waits while the server answers (at most
    // QuitWaitSeconds; at once when offline).
    void FlushBeforeQuit();
    // Events not yet taken by the server (tests).
    size_t WaitingCount() const;
    int64_t DroppedCount() const { return dropped_.load(); }

    void Pump() override;

private:
    struct Event {
        std::array<char, EventBytes> text;
        size_t length = 0;
    };
    void Upload();

    OnlineSession& session_;
    mutable std::mutex mutex_;
    std::vector<Event> ring_;
    size_t first_ = 0;  // the oldest event
    size_t count_ = 0;
    uint64_t firstSeq_ = 0;  // how many events have left the front of the ring
    std::atomic<int64_t> dropped_{0};
    std::atomic<bool> collecting_{false};  // the network thread's copy of the collection switch
    int64_t droppedSaid_ = 0;

    // Network thread.
    bool inFlight_ = false;
    bool timerRunning_ = false;
};

}  // namespace rt
