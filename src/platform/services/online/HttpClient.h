#pragma once
// HTTP for the online services: libcurl's multi interface on a thread of its own, so that no frame
// ever waits for the network. Requests are handed over from any thread; each one's completion
// runs on the network thread (the online session's protocol lives there), as do timers and
// posted work. http and https addresses are both taken (TLS through libcurl's own library).
//
// Nothing here logs a body or the bearer token: a failed transfer is described by its address
// (without a query), its method and libcurl's reason.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace rt {

struct HttpRequest {
    std::string method = "GET";  // GET, POST, PUT
    std::string url;
    std::string body;         // sent as application/json when not empty (or for POST and PUT)
    std::string bearerToken;  // the Authorization header's token; empty: none
    double timeoutSeconds = 10.0;
};

struct HttpResponse {
    long status = 0;    // 0: no answer (refused, unreachable, timed out); `error` says why
    std::string body;   // the answer's body (capped at MaxBodyBytes)
    std::string error;  // libcurl's reason when status is 0
};

class HttpClient {
public:
    using Done = std::function<void(HttpResponse&&)>;
    using Task = std::function<void()>;
    static constexpr std::size_t MaxBodyBytes = 1 << 20;

    HttpClient();
    // Stop() and let go of libcurl.
    ~HttpClient();
    // Cancels what is in flight (their completions do not run) and joins the thread; later
    // requests and timers are dropped. Idempotent; from any thread but the network thread.
    void Stop();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // False when libcurl could not start; every request then fails at once.
    bool IsWorking() const { return multi_ != nullptr; }
    // Sends `request`; `done` runs on the network thread with the answer.
    void Send(HttpRequest request, Done done);
    // Runs `task` on the network thread after `seconds` (0: as soon as it can).
    void After(double seconds, Task task);
    // Wakes the network thread without handing it anything (it runs `onWake`, set before the
    // first request): cheap and allocation-free, so the game may call it from a play frame.
    void Wake();
    void SetWakeHandler(Task onWake);
    bool OnNetworkThread() const { return std::this_thread::get_id() == thread_.get_id(); }
    // Transfers finished without an answer since the start (tests, tools).
    int64_t FailedTransfers() const { return failedTransfers_.load(); }

    // The address as a log line may show it: no query, no user information.
    static std::string Printable(const std::string& url);

private:
    struct Transfer;
    void Run();
    void StartTransfer(HttpRequest&& request, Done&& done);
    void FinishTransfers();

    void* multi_ = nullptr;  // CURLM*
    std::thread thread_;
    std::mutex mutex_;
    bool stopping_ = false;
    std::vector<std::pair<HttpRequest, Done>> incoming_;
    std::multimap<std::chrono::steady_clock::time_point, Task> timers_;
    std::atomic<bool> wakeWanted_{false};
    Task onWake_;  // under mutex_
    bool onWakeNew_ = false;
    Task onWakeHere_;                       // the network thread's copy
    std::map<void*, Transfer*> transfers_;  // by CURL* easy handle
    std::atomic<int64_t> failedTransfers_{0};
};

}  // namespace rt
