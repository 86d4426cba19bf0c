/*
 * Runs HTTP transfers, timers and wake-ups on one network thread around a libcurl multi handle.
 * Send(), After() and Wake() only leave work behind and interrupt the thread's wait; Run()
 * collects that work, starts the transfers, runs the tasks that are due and hands finished answers
 * to their completions. The queues, the timers and the stop flag are shared under mutex_, while
 * transfers_ and the easy handles belong to the network thread until Stop() has joined it.
 * Callbacks run with the mutex free, so they may call Send() and After() themselves.
 */
#include "platform/services/online/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>

namespace rt {

namespace {

// Longest the network thread sleeps between looks at its timers when nothing wakes it.
constexpr int HttpClientIdlePollMs = 1000;
constexpr long HttpClientConnectTimeoutMs = 3000;

// curl_global_init() is meant to run once per process, before other libcurl use, so several
// clients share this one call.
void HttpClientGlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t HttpClientWriteBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    const size_t bytes = size * count;
    // A longer answer than any the server gives is cut (and then fails to parse).
    const size_t room = HttpClient::MaxBodyBytes > body->size() ? HttpClient::MaxBodyBytes - body->size() : 0;
    body->append(data, std::min(bytes, room));
    // Claims the whole chunk even when part was dropped, because libcurl fails a transfer whose
    // callback returns less. With 1040000 bytes held and 16384 arriving, 8576 are kept and 16384
    // returned.
    return bytes;
}

}  // namespace

// Owns all that libcurl points into during a transfer: the request body, the header list, the
// error buffer and the response body. It lives on the heap at a fixed address and must outlast its
// easy handle.
struct HttpClient::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpRequest request;
    Done done;
    HttpResponse response;
    char error[CURL_ERROR_SIZE] = {};
};

HttpClient::HttpClient() {
    HttpClientGlobalInit();
    multi_ = curl_multi_init();
    // Started in the body rather than the initialiser list: Run() uses the mutex and queues, which
    // are declared after thread_, and reads multi_ without a lock.
    thread_ = std::thread([this] { Run(); });
}

HttpClient::~HttpClient() {
    Stop();
    if (multi_ != nullptr) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// The flag goes up first so that Run() returns at its next turn, and the wake cuts its wait short.
// Only after the join may this thread touch transfers_. Completions still held there, or in
// incoming_, are destroyed without running. A second call finds no thread to join and empty
// containers.
void HttpClient::Stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    if (multi_ != nullptr) curl_multi_wakeup(static_cast<CURLM*>(multi_));
    if (thread_.joinable()) thread_.join();
    for (auto& [easy, transfer] : transfers_) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer->easy);
        curl_easy_cleanup(transfer->easy);
        curl_slist_free_all(transfer->headers);
        delete transfer;
    }
    transfers_.clear();
    std::lock_guard<std::mutex> lock(mutex_);
    incoming_.clear();
    timers_.clear();
}

std::string HttpClient::Printable(const std::string& url) {
    std::string shown = url.substr(0, url.find_first_of("?#"));
    const size_t scheme = shown.find("://");
    const size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t at = shown.find('@', hostStart);
    const size_t slash = shown.find('/', hostStart);
    // Only an '@' before the first slash of the path ends user information; a later one is part of
    // the path and stays. For example a:b@h/p?q is shown as h/p.
    if (at != std::string::npos && (slash == std::string::npos || at < slash))
        shown.erase(hostStart, at + 1 - hostStart);
    return shown;
}

void HttpClient::Send(HttpRequest request, Done done) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // After Stop() the request is dropped silently and `done` never runs, so a caller must not
        // wait for it.
        if (stopping_) return;
        incoming_.emplace_back(std::move(request), std::move(done));
    }
    if (multi_ != nullptr) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpClient::After(double seconds, Task task) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
        const auto due = std::chrono::steady_clock::now() +
                         std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                             std::chrono::duration<double>(std::max(0.0, seconds)));
        // A multimap, so tasks due at the same instant are all kept. A negative delay was raised
        // to 0 and is due at the next turn.
        timers_.emplace(due, std::move(task));
    }
    if (multi_ != nullptr) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpClient::Wake() {
    // The flag is set before the wake, so the thread finds it when its wait ends. Several calls
    // before that turn make one run of the handler.
    wakeWanted_.store(true, std::memory_order_release);
    if (multi_ != nullptr) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpClient::StartTransfer(HttpRequest&& request, Done&& done) {
    auto* transfer = new Transfer;
    transfer->request = std::move(request);
    transfer->done = std::move(done);
    CURL* easy = multi_ != nullptr ? curl_easy_init() : nullptr;
    if (easy == nullptr) {
        transfer->response.error = "the network library could not start";
        // Without an easy handle the completion still runs, here on the network thread, with
        // status 0 and a reason like any failed transfer.
        ++failedTransfers_;
        transfer->done(std::move(transfer->response));
        delete transfer;
        return;
    }
    transfer->easy = easy;
    const HttpRequest& r = transfer->request;
    curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its timeouts, which does not work well in a program
    // with threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, HttpClientConnectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutSeconds * 1000.0));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, HttpClientWriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->response.body);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "road-trot/" RT_VERSION);
    curl_slist* headers = curl_slist_append(nullptr, "Accept: application/json");
    if (!r.bearerToken.empty())
        headers = curl_slist_append(headers, ("Authorization: Bearer " + r.bearerToken).c_str());
    if (r.method != "GET") {
        headers = curl_slist_append(headers, "Content-Type: application/json");
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
        // libcurl keeps this pointer and does not copy the text, so it must be the transfer's own
        // string. POSTFIELDS alone would make the method POST; CUSTOMREQUEST above puts the real
        // one, such as PUT, in the request line.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    }
    transfer->headers = headers;
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    transfers_[easy] = transfer;
    curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
}

void HttpClient::FinishTransfers() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        auto it = transfers_.find(easy);
        if (it == transfers_.end()) continue;
        Transfer* transfer = it->second;
        transfers_.erase(it);
        // CURLE_OK means that an answer came, whatever its status: a 404 or a 500 lands here and
        // is not counted as a failed transfer.
        if (message->data.result == CURLE_OK) {
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &transfer->response.status);
        } else {
            transfer->response.status = 0;
            // Part of a body may have arrived before the failure; it is cleared so that nobody
            // parses half an answer.
            transfer->response.body.clear();
            transfer->response.error =
                transfer->error[0] != '\0' ? transfer->error : curl_easy_strerror(message->data.result);
            ++failedTransfers_;
        }
        // `message` is not valid after this call, so its result is read above. The header list is
        // freed only once the handle that uses it is gone.
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(transfer->headers);
        // The answer and the callback are moved out and the transfer deleted first, so the
        // completion runs with no transfer state left half finished.
        Done done = std::move(transfer->done);
        HttpResponse response = std::move(transfer->response);
        delete transfer;
        if (done) done(std::move(response));
    }
}

void HttpClient::SetWakeHandler(Task onWake) {
    // The network thread is already running: it takes its copy at its next turn.
    std::lock_guard<std::mutex> lock(mutex_);
    onWake_ = std::move(onWake);
    onWakeNew_ = true;
}

void HttpClient::Run() {
    for (;;) {
        std::vector<std::pair<HttpRequest, Done>> incoming;
        std::vector<Task> due;
        int waitMs = HttpClientIdlePollMs;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) return;
            // Takes the whole queue in one swap, so the lock is held briefly and the requests are
            // started without it.
            incoming.swap(incoming_);
            if (onWakeNew_) {
                // A copy of the thread's own, so the handler can be called without the lock while
                // SetWakeHandler() replaces the shared one.
                onWakeHere_ = onWake_;
                onWakeNew_ = false;
            }
            const auto now = std::chrono::steady_clock::now();
            while (!timers_.empty() && timers_.begin()->first <= now) {
                due.push_back(std::move(timers_.begin()->second));
                timers_.erase(timers_.begin());
            }
            if (!timers_.empty()) {
                const auto until =
                    std::chrono::duration_cast<std::chrono::milliseconds>(timers_.begin()->first - now);
                // The count is cut to whole milliseconds, so 1 is added to avoid waking just
                // before the timer is due: 250.7 ms left gives a wait of 251. Longer waits are
                // capped at the idle interval.
                waitMs = static_cast<int>(std::clamp<int64_t>(until.count() + 1, 0, HttpClientIdlePollMs));
            }
        }
        for (auto& [request, done] : incoming)
            StartTransfer(std::move(request), std::move(done));
        for (Task& task : due)
            task();
        // The exchange comes first in the condition, so a wake that arrives before there is a
        // handler is used up, not kept for later.
        if (wakeWanted_.exchange(false, std::memory_order_acq_rel) && onWakeHere_) onWakeHere_();
        if (multi_ == nullptr) {
            std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
            continue;
        }
        int running = 0;
        curl_multi_perform(static_cast<CURLM*>(multi_), &running);
        FinishTransfers();
        // Work queued by the completions is started at once rather than after the wait.
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!incoming_.empty()) waitMs = 0;
            if (!timers_.empty() && timers_.begin()->first <= std::chrono::steady_clock::now()) waitMs = 0;
        }
        if (wakeWanted_.load(std::memory_order_acquire)) waitMs = 0;
        // A curl_multi_wakeup() made since the last wait ends this one at once, so work queued
        // after the check above does not sit until the timeout.
        if (waitMs > 0) curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, waitMs, nullptr);
    }
}

}  // namespace rt
