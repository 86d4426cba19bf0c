/*
 * Keeps this device's account with the game server and carries the calls made under it. PumpAll(),
 * run on HttpClient's network thread, decides what comes next: wait out a backoff, send a link
 * code, register, or let the parts work. Answers for the game go through ToMainLoop() and run when
 * Poll() is called. The token and the retry state have no lock and belong to the network thread
 * once work has started; the account view, the pending link code, the waiters and the answer queue
 * are shared under mutex_.
 */
#include "platform/services/online/OnlineSession.h"

#include <sodium.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "platform/loop/Engine.h"
#include "platform/services/online/OnlineQueueFile.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/ObscuredPreferenceStore.h"
#include "platform/storage/PreferenceStore.h"

namespace rt {

namespace {

constexpr const char* OnlineSessionTokenKey = "onlineToken";

// A steady clock, so changing the device's date neither shortens nor stretches a backoff.
double OnlineSessionNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Between half and all of `seconds`, so that many games cut off together do not all come back
// in the same instant.
double OnlineSessionJittered(double seconds) {
    // Without libsodium's random numbers the full delay is used. Otherwise the draw is 0 to 1000,
    // so 8 seconds become anything from 4 (draw 0) to 8 (draw 1000).
    if (sodium_init() < 0) return seconds;
    return seconds * (0.5 + 0.5 * static_cast<double>(randombytes_uniform(1001)) / 1000.0);
}

// The frame being played (answers wait for a later one); 0 without an engine.
int64_t OnlineSessionFrame() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->GetTime().frameCount : 0;
}

}  // namespace

OnlineSession::OnlineSession(std::string dataDirectory, std::string serverUrl)
    : dataDirectory_(std::move(dataDirectory)), serverUrl_(std::move(serverUrl)) {
    // Request paths begin with a slash, so those at the end of the address are removed. The
    // trimmed form is also what is saved and compared below, so adding a slash to the setting does
    // not lose the account.
    while (!serverUrl_.empty() && serverUrl_.back() == '/')
        serverUrl_.pop_back();
    DataDirectory::Ensure(dataDirectory_);
    accountFile_ = std::make_unique<PreferenceStore>(DataDirectory::Join(dataDirectory_, AccountFileName));
    accountFile_->Open();
    sealed_ = std::make_unique<ObscuredPreferenceStore>(*accountFile_);
    sealed_->ConfigureFromSettings();
    // A token belongs to the server that made it.
    if (accountFile_->GetString("server") == serverUrl_) {
        if (std::optional<std::string> token = sealed_->GetText(OnlineSessionTokenKey)) {
            token_ = *token;
            // DropAccount() seals an empty text in place of the token, and that must read as not
            // registered.
            account_.registered = !token_.empty();
            account_.playerId = accountFile_->GetString("playerId");
            account_.deviceId = deviceId_ = accountFile_->GetString("deviceId");
            account_.name = accountFile_->GetString("name");
        }
    }
    mainLoop_.reserve(64);
    running_.reserve(64);
}

OnlineSession::~OnlineSession() {
    // Joins the network thread first, since its completions write to the account file that is
    // saved next.
    Stop();
    if (accountFile_) accountFile_->Save();
}

void OnlineSession::Start() {
    if (started_) return;
    started_ = true;
    if (!http_.IsWorking())
        Log::Error("online: the network library could not start; the game plays offline this session");
    // The handler is set before the first pump is queued. That pump is queued explicitly because a
    // wake sent before there was a handler may already have been used up.
    http_.SetWakeHandler([this] { PumpAll(); });
    http_.After(0.0, [this] { PumpAll(); });
}

void OnlineSession::Stop() {
    http_.Stop();
}

void OnlineSession::Poll() {
    // The atomic flag lets a frame with no answers return without taking the lock. While answers
    // are held they stay in the queue, in order.
    if (answersHeld_ || !mainLoopWaiting_.load(std::memory_order_acquire)) return;
    const int64_t frame = OnlineSessionFrame();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        size_t kept = 0;
        for (Queued& queued : mainLoop_) {
            // A task the game queued in frame 120 runs in frame 121 at the earliest, so a caller
            // is never answered within the same frame. Tasks from the network thread carry
            // INT64_MIN and pass at the next Poll().
            if (queued.postedFrame < frame)
                running_.push_back(std::move(queued));
            else
                mainLoop_[kept++] = std::move(queued);
        }
        mainLoop_.resize(kept);
        // Written under the lock, as in ToMainLoop(); outside it, this could overwrite the true of
        // a task queued just then, which would wait until another one came.
        mainLoopWaiting_.store(kept > 0, std::memory_order_release);
    }
    // Outside the lock: an answer may ask again.
    for (Queued& queued : running_)
        queued.task();
    running_.clear();
}

void OnlineSession::ToMainLoop(std::function<void()> task) {
    // The network thread's answers come after their call by nature (and the engine's clock is the
    // game thread's to read).
    const int64_t frame =
        http_.OnNetworkThread() || Engine::Current() == nullptr ? INT64_MIN : OnlineSessionFrame();
    std::lock_guard<std::mutex> lock(mutex_);
    mainLoop_.push_back(Queued{frame, std::move(task)});
    mainLoopWaiting_.store(true, std::memory_order_release);
}

// The line is written when Poll() runs the task, so the network thread does not write to the log
// itself.
void OnlineSession::Say(LogLevel level, std::string message) {
    ToMainLoop([level, message = std::move(message)] { Log::Write(level, message); });
}

OnlineSession::AccountView OnlineSession::Account() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return account_;
}

void OnlineSession::WhenRegistered(std::function<void(bool, const std::string&)> done) {
    bool registered;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        registered = account_.registered;
        // Checked and added under one lock. TakeAccount() sets the flag under the same lock before
        // AnswerWaiters() empties the list, so a waiter is either collected there or sees the flag
        // here; it cannot fall between.
        if (!registered) registerWaiters_.push_back(std::move(done));
    }
    if (registered) {
        // Already registered is still answered through the queue, not inside this call, so the
        // caller sees the same order in both cases.
        ToMainLoop([done = std::move(done)] { done(true, std::string()); });
    } else {
        Wake();
    }
}

// Swapping the list out means each waiter is answered once. A failed attempt answers them too,
// although registration is tried again later; who wants that result must ask again.
void OnlineSession::AnswerWaiters(bool success, const std::string& error) {
    std::vector<std::function<void(bool, const std::string&)>> waiters;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        waiters.swap(registerWaiters_);
    }
    for (auto& waiter : waiters)
        ToMainLoop([waiter = std::move(waiter), success, error] { waiter(success, error); });
}

void OnlineSession::Link(const std::string& code) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // One code is held at a time, so a newer one replaces one not yet settled.
        pendingLink_ = code;
    }
    Wake();
}

void OnlineSession::RequestLinkCode(std::function<void(const std::string&, const std::string&)> done) {
    // Moves to the network thread, where token_ may be read. `done` gets either a code and no
    // error, or an empty code and the reason.
    http_.After(0.0, [this, done = std::move(done)]() mutable {
        if (token_.empty()) {
            ToMainLoop(
                [done = std::move(done)] { done("", "this device has no account on the server yet"); });
            return;
        }
        // A local is enough, as Call() turns the body into text before it returns.
        nlohmann::json empty = nlohmann::json::object();
        Call(
            "POST", "/v1/link/code", &empty,
            [this, done = std::move(done)](const HttpResponse& response, const nlohmann::json& body) mutable {
                std::string code, error;
                if (response.status == 201 && body.contains("code") && body["code"].is_string())
                    code = body["code"].get<std::string>();
                else
                    error = Reason(response, body);
                ToMainLoop([done = std::move(done), code, error] { done(code, error); });
            });
    });
}

// Status 0 gives the transfer's own error. Otherwise the status is followed by the server's
// message if there is one, as in "status 409: code used".
std::string OnlineSession::Reason(const HttpResponse& response, const nlohmann::json& body) {
    if (response.status == 0) return response.error.empty() ? "no answer" : response.error;
    std::string reason = "status " + std::to_string(response.status);
    if (body.is_object() && body.contains("message") && body["message"].is_string())
        reason += ": " + body["message"].get<std::string>();
    return reason;
}

bool OnlineSession::Ready() const {
    return !token_.empty() && OnlineSessionNow() >= retryAt_;
}

void OnlineSession::PumpLater(double seconds) {
    http_.After(seconds, [this] { PumpAll(); });
}

// Chooses one step per run. During a backoff a single timer is set, and other wakes return without
// sending anything, so frequent wakes from the game do not shorten the wait.
void OnlineSession::PumpAll() {
    if (OnlineSessionNow() < retryAt_) {
        if (!retryScheduled_) {
            retryScheduled_ = true;
            http_.After(retryAt_ - OnlineSessionNow(), [this] {
                retryScheduled_ = false;
                PumpAll();
            });
        }
        return;
    }
    bool link = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (linking_) return;  // the parts wait for the new account
        // Both are set under the lock: linking_ stays true until SendLink()'s completion clears
        // it, and meanwhile each pump returns above, so the code is not sent twice.
        link = linking_ = !pendingLink_.empty();
    }
    // A new install given a code joins that player without registering one of its own first.
    if (link) {
        SendLink();
        return;
    }
    // The parts' calls need a token, so they are not pumped until registration has brought one.
    if (token_.empty()) {
        Register();
        return;
    }
    for (Part* part : parts_)
        part->Pump();
}

void OnlineSession::Register() {
    // PumpAll() may run many times while the request is out; without this guard each run could
    // create another player on the server.
    if (registering_) return;
    registering_ = true;
    HttpRequest request;
    request.method = "POST";
    request.url = serverUrl_ + "/v1/register";
    request.body = "{}";
    http_.Send(std::move(request), [this](HttpResponse&& response) {
        registering_ = false;
        const nlohmann::json body = nlohmann::json::parse(response.body, nullptr, false);
        if (response.status == 201 && body.is_object() && body.contains("token") &&
            body["token"].is_string()) {
            // Clears the backoff first, or the PumpAll() at the end would stop at its time check.
            Succeeded();
            const bool replaced = !droppedPlayerId_.empty();
            TakeAccount(body, false);
            AnswerWaiters(true, "");
            // A device whose old account the server lost starts over as a new player.
            if (replaced) {
                droppedPlayerId_.clear();
                for (Part* part : parts_)
                    part->OnAccountChanged();
            }
            PumpAll();
            return;
        }
        // Reached by any other answer, a refusal or a 201 without a token included, so all of them
        // back off before the next try.
        Failed("registering this device", response, body);
        AnswerWaiters(false, "the server at " + HttpClient::Printable(serverUrl_) +
                                 " could not register this device (" + Reason(response, body) + ")");
    });
}

void OnlineSession::SendLink() {
    std::string code;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        code = pendingLink_;
    }
    HttpRequest request;
    request.method = "POST";
    request.url = serverUrl_ + "/v1/link";
    request.body = nlohmann::json{{"code", code}}.dump();
    http_.Send(std::move(request), [this, code](HttpResponse&& response) {
        const nlohmann::json body = nlohmann::json::parse(response.body, nullptr, false);
        // The server gave no verdict on the code, so it stays in pendingLink_ and is sent again
        // after the backoff. linking_ has to be cleared for that, or PumpAll() would return early
        // from then on.
        if (response.status == 0 || response.status >= 500) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                linking_ = false;
            }
            Failed("linking this device", response, body);
            return;
        }
        Succeeded();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            linking_ = false;
            // Link() may have stored another code while this one was out; that one is kept and the
            // PumpAll() below sends it.
            if (pendingLink_ == code) pendingLink_.clear();
        }
        if (response.status == 201 && body.is_object() && body.contains("token") &&
            body["token"].is_string()) {
            TakeAccount(body, true);
            AnswerWaiters(true, "");
            Say(LogLevel::Info, "online: this device is now linked to player " +
                                    OnlineJsonText(body, "playerId") + " (\"" + OnlineJsonText(body, "name") +
                                    "\")");
            for (Part* part : parts_)
                part->OnAccountChanged();
        } else {
            Say(LogLevel::Error, "online: the link code was not taken (" + Reason(response, body) +
                                     "); this device keeps its own account");
        }
        // Lets the parts go on after either result, or registers the device if the code was
        // refused and it has no account of its own.
        PumpAll();
    });
}

// Puts a new identity in place: first the network thread's token, then the account file, and last
// the view the game reads. If sealing fails, the token in memory still serves this session.
void OnlineSession::TakeAccount(const nlohmann::json& body, bool linked) {
    token_ = OnlineJsonText(body, "token");
    deviceId_ = OnlineJsonText(body, "deviceId");
    const std::string playerId = OnlineJsonText(body, "playerId");
    const std::string name = OnlineJsonText(body, "name");
    if (!sealed_->SetText(OnlineSessionTokenKey, token_))
        Say(LogLevel::Error,
            "online: the device's token cannot be sealed (setting \"obscuredStoreKey\"); this device "
            "registers "
            "again at its next start");
    accountFile_->SetString("server", serverUrl_);
    accountFile_->SetString("playerId", playerId);
    accountFile_->SetString("deviceId", deviceId_);
    accountFile_->SetString("name", name);
    accountFile_->Save();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        account_.registered = true;
        account_.connected = true;
        account_.playerId = playerId;
        account_.deviceId = deviceId_;
        account_.name = name;
    }
    if (!linked)
        Say(LogLevel::Info, "online: this device is registered at " + HttpClient::Printable(serverUrl_) +
                                " as player " + playerId);
}

void OnlineSession::DropAccount() {
    Say(LogLevel::Error, "online: the server at " + HttpClient::Printable(serverUrl_) +
                             " no longer knows this device's token; the device registers again");
    token_.clear();
    deviceId_.clear();
    // Must come before the lock below, because Account() takes the same mutex, and before the view
    // is emptied. A kept id tells Register() that the next account replaces an old one, so the
    // parts are told of the change.
    droppedPlayerId_ = Account().playerId;
    sealed_->SetText(OnlineSessionTokenKey, "");
    std::lock_guard<std::mutex> lock(mutex_);
    account_ = AccountView{};
}

void OnlineSession::Failed(const std::string& what, const HttpResponse& response,
                           const nlohmann::json& body) {
    ++failures_;
    // Doubles with each failure in a row: the first four give 1, 2, 4 and 8 times
    // FirstBackoffSeconds, up to the maximum, and the jitter then takes between half and all of
    // it. Requests that fail side by side each count.
    const double backoff = std::min(MaxBackoffSeconds, FirstBackoffSeconds * std::pow(2.0, failures_ - 1));
    retryAt_ = OnlineSessionNow() + OnlineSessionJittered(backoff);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        account_.connected = false;
    }
    // One warning for an outage, however many tries fail; Succeeded() resets it and reports the
    // return.
    if (!outageSaid_) {
        outageSaid_ = true;
        Say(LogLevel::Warning, "online: " + what + ": the server at " + HttpClient::Printable(serverUrl_) +
                                   " cannot be reached (" + Reason(response, body) +
                                   "); the game plays on and sends what waits when it can");
    }
    // A timer already running is left alone. If retryAt_ has moved past it, PumpAll() finds the
    // time not yet come and sets a new timer for the rest.
    if (!retryScheduled_) {
        retryScheduled_ = true;
        http_.After(retryAt_ - OnlineSessionNow(), [this] {
            retryScheduled_ = false;
            PumpAll();
        });
    }
}

// Called for a server that answered, even with a refusal, so one such answer ends the backoff and
// the next failure starts again from the shortest delay.
void OnlineSession::Succeeded() {
    failures_ = 0;
    retryAt_ = 0.0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        account_.connected = true;
    }
    if (outageSaid_) {
        outageSaid_ = false;
        Say(LogLevel::Info, "online: the server at " + HttpClient::Printable(serverUrl_) + " answers again");
    }
}

// To be called on the network thread, as it reads token_ without a lock. It sends at once and does
// not look at the backoff; Ready() is there for callers to check that.
void OnlineSession::Call(const std::string& method, const std::string& path, const nlohmann::json* body,
                         Answer answer, double timeoutSeconds) {
    HttpRequest request;
    request.method = method;
    request.url = serverUrl_ + path;
    request.bearerToken = token_;
    request.timeoutSeconds = timeoutSeconds;
    if (body != nullptr) request.body = body->dump();
    const std::string sentToken = token_;
    http_.Send(std::move(request),
               [this, path, sentToken, answer = std::move(answer)](HttpResponse&& response) {
                   const nlohmann::json parsed = nlohmann::json::parse(response.body, nullptr, false);
                   if (response.status == 0 || response.status >= 500) {
                       // The query is cut from the path so that its values do not reach the log.
                       Failed(path.substr(0, path.find('?')), response, parsed);
                   } else {
                       Succeeded();
                       // A token replaced by a link meanwhile is not dropped for an old request's answer.
                       if (response.status == 401 && sentToken == token_ && !token_.empty()) DropAccount();
                   }
                   // Runs for failures too, after the backoff and the token are up to date, still
                   // on the network thread. `parsed` is a discarded value when the body was not
                   // JSON, so an answer has to check its type before reading members.
                   answer(response, parsed);
               });
}

}  // namespace rt
