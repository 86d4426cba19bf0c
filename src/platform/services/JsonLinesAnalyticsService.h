#pragma once
// The embedded analytics service: every event is appended as one JSON object on one line to
// "Analytics.jsonl" in the data directory:
//   {"time":"2027-01-02T13:30:00.123Z","session":"9f0c...","event":"Progress",
//    "params":{"ChallengeType":"CoinPlayTotal","UserLevel":3}}
// with the moment of the event in UTC and an id of this run of the game (the same on every line
// of one run). Parameters keep their types: 64-bit integers and numbers unquoted, strings quoted.
//
// Ready: when the data directory exists and can be written (CheckDependencies). The fix, run on
// a thread of its own, creates the directory; its continuation runs from Poll() on the main loop
// (the service is an engine module and polls itself once a frame when added to the engine).
// Until collection is enabled, events are kept in memory in order, at most MaxQueuedEvents of
// them (the newest ones beyond that are counted and dropped, and the count is logged when the
// queue is written out).
//
// Writing: the file is opened for each line (events are rare: a few per run), so nothing is held
// open and a killed process loses at most the line being written. A line is written whole or
// not at all: a write that fails part-way (a full disk) has the file cut back to where the line
// began. The first failed write is logged; the next one that succeeds says how many were lost.
// A file that would grow past the rotation size is renamed to "Analytics.1.jsonl" (replacing
// the one before) and a new one begins, so the two files never hold much more than twice that.
//
// Logging an event while collecting formats into a buffer kept from the last event and writes
// it with system calls: it does not touch the heap (play frames allocate nothing).
#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <thread>

#include "platform/loop/Backend.h"
#include "platform/services/AnalyticsService.h"

namespace rt {

class JsonLinesAnalyticsService final : public AnalyticsService, public EngineModule {
public:
    static constexpr const char* FileName = "Analytics.jsonl";
    static constexpr const char* PreviousFileName = "Analytics.1.jsonl";
    // About 6,000 events: years of a player's play in the two files.
    static constexpr int64_t DefaultRotateBytes = 1 << 20;
    static constexpr std::size_t MaxQueuedEvents = 256;

    explicit JsonLinesAnalyticsService(std::string dataDirectory, int64_t rotateBytes = DefaultRotateBytes);
    ~JsonLinesAnalyticsService() override;
    JsonLinesAnalyticsService(const JsonLinesAnalyticsService&) = delete;
    JsonLinesAnalyticsService& operator=(const JsonLinesAnalyticsService&) = delete;

    void LogEvent(std::string_view eventName, std::initializer_list<AnalyticsParameter> parameters) override;
    AnalyticsDependencyStatus CheckDependencies() override;
    void FixDependenciesAsync(std::function<void()> done) override;
    void Poll() override;
    void SetCollectionEnabled(bool enabled) override;
    void OnLateUpdate(Engine&) override { Poll(); }

    const std::string& Path() const { return path_; }
    const std::string& PreviousPath() const { return previousPath_; }
    const std::string& SessionId() const { return sessionId_; }
    std::size_t QueuedEventCount() const { return queue_.size(); }

    // Tests: the write system call the service uses (null: the real one), so that a test can
    // write part of a line and fail as a full disk does.
    using WriteFunction = ssize_t (*)(int fd, const void* data, std::size_t size);
    static void SetWriteFunctionForTest(WriteFunction write) { writeFunction_ = write; }

private:
    // The one place the file is opened (for appending, created when missing; never through a
    // link, never a pipe or a device): the descriptor, or -1 with `why` said.
    static int OpenForAppend(const std::string& path, std::string& why);
    void FormatLine(std::string_view eventName, std::initializer_list<AnalyticsParameter> parameters);
    bool Append(std::string_view line);
    bool WriteWhole(int fd, std::string_view line, off_t lineStart);
    void ReportFailure(const char* what, int error);
    void ReportFailure(const char* what, const std::string& reason);

    std::string directory_;
    std::string path_;
    std::string previousPath_;
    int64_t rotateBytes_;
    std::string sessionId_;
    std::string line_;  // the line being written, its capacity kept from one event to the next
    std::deque<std::string> queue_;
    std::size_t droppedFromQueue_ = 0;
    bool failing_ = false;
    int64_t lostWhileFailing_ = 0;

    std::thread fixThread_;
    std::atomic<bool> fixFinished_{false};
    std::function<void()> fixDone_;

    static inline WriteFunction writeFunction_ = nullptr;
};

}  // namespace rt
