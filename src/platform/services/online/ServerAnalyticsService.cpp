/*
 * Turns analytics events into JSON text in a fixed ring and posts them to the server in batches.
 * LogEvent fills the slot after the newest event under mutex_; on the network thread a
 * self-renewing timer calls Upload, which copies the oldest events into one request and takes them
 * off the ring once the answer settles them. The ring can lose its oldest events while a request
 * is out, so the answer works out from firstSeq_ what is still there. FlushBeforeQuit has to run
 * before the session stops.
 */
#include "platform/services/online/ServerAnalyticsService.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <type_traits>

namespace rt {

namespace {

// Formats into a fixed buffer; `ok` turns false when it would run past the end.
class ServerAnalyticsWriter {
public:
    ServerAnalyticsWriter(char* buffer, size_t capacity) : buffer_(buffer), capacity_(capacity) {}
    // Text that does not fit is left out whole, but a shorter piece after it may still be written,
    // so the buffer is usable only if Ok() holds after the last call. No terminating zero is
    // added.
    void Raw(std::string_view text) {
        if (length_ + text.size() > capacity_) {
            ok_ = false;
            return;
        }
        std::memcpy(buffer_ + length_, text.data(), text.size());
        length_ += text.size();
    }
    void Quoted(std::string_view text) {
        Raw("\"");
        for (const char c : text) {
            if (c == '"' || c == '\\') {
                const char escaped[2] = {'\\', c};
                Raw({escaped, 2});
            } else if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                const int n = std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                Raw({escaped, static_cast<size_t>(n)});
            } else {
                Raw({&c, 1});
            }
        }
        Raw("\"");
    }
    void Number(int64_t value) {
        char text[32];
        const int n = std::snprintf(text, sizeof text, "%" PRId64, value);
        Raw({text, static_cast<size_t>(n)});
    }
    void Number(double value) {
        char text[40];
        // JSON has no infinities or NaN.
        const int n = std::isfinite(value) ? std::snprintf(text, sizeof text, "%.17g", value)
                                           : std::snprintf(text, sizeof text, "0");
        Raw({text, static_cast<size_t>(n)});
    }
    bool Ok() const { return ok_; }
    size_t Length() const { return length_; }

private:
    char* buffer_;
    size_t capacity_;
    size_t length_ = 0;
    bool ok_ = true;
};

}  // namespace

ServerAnalyticsService::ServerAnalyticsService(OnlineSession& session)
    : session_(session), ring_(RingEvents) {
    session_.AddPart(this);
}

void ServerAnalyticsService::FlushBeforeQuit() {
    // A last batch while the server answers; a game that quits offline does not wait.
    if (WaitingCount() > 0 && IsCollectionEnabled() && session_.Account().connected) {
        // Upload works with inFlight_, which belongs to the network thread, so it is queued there
        // while this thread watches the ring empty.
        session_.Http().After(0.0, [this] {
            if (session_.Ready()) Upload();
        });
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(QuitWaitSeconds);
        while (WaitingCount() > 0 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

ServerAnalyticsService::~ServerAnalyticsService() {
    // Stopped first, so that no timer or answer runs on this object while it goes and the count
    // below is final.
    session_.Stop();
    if (WaitingCount() > 0)
        Log::Warning("online analytics: " + std::to_string(WaitingCount()) +
                     " events the server did not take yet are lost with this session");
}

void ServerAnalyticsService::LogEvent(std::string_view eventName,
                                      std::initializer_list<AnalyticsParameter> parameters) {
    const int64_t atMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    std::lock_guard<std::mutex> lock(mutex_);
    // With the ring full and first_ at 255, first_ wraps to 0 and count_ falls to 255, so the new
    // event lands in slot (0 + 255) % 256 = 255, the one just freed. firstSeq_ moves along for the
    // answer still on its way.
    if (count_ == RingEvents) {
        first_ = (first_ + 1) % RingEvents;
        --count_;
        ++firstSeq_;
        dropped_.fetch_add(1);
    }
    Event& event = ring_[(first_ + count_) % RingEvents];
    ServerAnalyticsWriter out(event.text.data(), event.text.size());
    out.Raw("{\"name\":");
    out.Quoted(eventName);
    out.Raw(",\"at\":");
    out.Number(atMs);
    out.Raw(",\"params\":{");
    bool first = true;
    for (const AnalyticsParameter& parameter : parameters) {
        if (!first) out.Raw(",");
        first = false;
        out.Quoted(parameter.name);
        out.Raw(":");
        std::visit(
            [&out](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::string_view>)
                    out.Quoted(value);
                else
                    out.Number(value);
            },
            parameter.value);
    }
    out.Raw("}}");
    // count_ has not been raised yet, so a cut-off event stays invisible and the next one
    // overwrites its slot.
    if (!out.Ok()) {
        dropped_.fetch_add(1);
        return;
    }
    event.length = out.Length();
    ++count_;
}

size_t ServerAnalyticsService::WaitingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return count_;
}

void ServerAnalyticsService::Pump() {
    // However often the session calls Pump, the flag keeps it to one timer. The task clears it and
    // calls Pump again whether or not anything was sent, so a failed batch gets another chance
    // after UploadIntervalSeconds.
    if (timerRunning_) return;
    timerRunning_ = true;
    session_.Http().After(UploadIntervalSeconds, [this] {
        timerRunning_ = false;
        if (session_.Ready()) Upload();
        Pump();
    });
}

void ServerAnalyticsService::Upload() {
    if (inFlight_ || !collecting_.load()) return;
    std::string body = "{\"events\":[";
    size_t taken = 0;
    int64_t dropped = 0;
    uint64_t startSeq = 0;
    {
        startSeq = firstSeq_;
        std::lock_guard<std::mutex> lock(mutex_);
        for (; taken < count_ && taken < MaxBatch; ++taken) {
            const Event& event = ring_[(first_ + taken) % RingEvents];
            if (taken > 0) body += ',';
            body.append(event.text.data(), event.length);
        }
        dropped = dropped_.load() - droppedSaid_;
    }
    if (taken == 0) return;
    body += "]}";
    nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    if (parsed.is_discarded()) return;
    if (dropped > 0) {
        session_.Say(LogLevel::Warning,
                     "online analytics: " + std::to_string(dropped) +
                         " events were dropped (too long, or more waited than the game keeps)");
        droppedSaid_ += dropped;
    }
    inFlight_ = true;
    session_.Call("POST", "/v1/analytics", &parsed,
                  [this, taken, startSeq](const HttpResponse& response, const nlohmann::json& answer) {
                      inFlight_ = false;
                      // Events refused with a 4xx leave the ring like accepted ones, so that they
                      // do not block those behind them. No answer, a 5xx, a 401 or a 429 leaves
                      // them at the front for a later upload.
                      const bool refused = response.status >= 400 && response.status < 500 &&
                                           response.status != 401 && response.status != 429;
                      if (response.status != 200 && response.status != 201 && !refused) return;
                      if (refused)
                          session_.Say(LogLevel::Error, "online analytics: the server refused " +
                                                            std::to_string(taken) + " events (" +
                                                            OnlineSession::Reason(response, answer) + ")");
                      std::lock_guard<std::mutex> lock(mutex_);
                      // The ring may have dropped some of them meanwhile; only those still there go.
                      const uint64_t sentEnd = startSeq + taken;
                      // With startSeq 0, taken 100 and 30 events pushed out while the request was
                      // away, firstSeq_ is 30 and 70 are removed. Had 100 or more been pushed out,
                      // gone would be 0.
                      const size_t gone =
                          sentEnd > firstSeq_ ? std::min<size_t>(sentEnd - firstSeq_, count_) : 0;
                      first_ = (first_ + gone) % RingEvents;
                      count_ -= gone;
                      firstSeq_ += gone;
                  });
}

}  // namespace rt
