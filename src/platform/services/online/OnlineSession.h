#pragma once
// The game's connection to road-trot-server (services.backend "server"): the device's account,
// the network thread, and the rules every online service follows.
//
// - Account: the device registers on first use (POST /v1/register) and keeps its bearer token
//   sealed in OnlineAccount.db in the data folder (the obscured store's sealing; never in the
//   clear, never in a log line); the player id, device id and name beside it. A token made for
//   another server address is not used. A token the server no longer knows (401) is dropped and
//   the device registers again. Linking (a code from another machine of the player) replaces the
//   account with that player's, and every part reads its data again.
// - Offline-first: a request that gets no answer, or a 5xx, puts the session in backoff (0.5 s
//   doubling to MaxBackoffSeconds, each wait drawn between half and all of that); the parts keep
//   what they could not send and try again when the backoff ends. A request is never retried by
//   the game's thread: everything of the protocol runs on the network thread, and the game's
//   thread only hands values over (allocation-free where play frames do it) and receives answers
//   through Poll (an engine module's late update), in a later frame.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/loop/Backend.h"
#include "platform/services/online/HttpClient.h"

namespace rt {

class PreferenceStore;
class ObscuredPreferenceStore;

class OnlineSession final : public EngineModule {
public:
    static constexpr const char* AccountFileName = "OnlineAccount.db";
    static constexpr double MaxBackoffSeconds = 8.0;
    static constexpr double FirstBackoffSeconds = 0.5;

    // One online service riding on the session; its calls come on the network thread.
    class Part {
    public:
        virtual ~Part() = default;
        // Send what waits (the session has an account and is not backing off).
        virtual void Pump() = 0;
        // The device now belongs to another player (a link): read everything again.
        virtual void OnAccountChanged() {}
    };

    struct AccountView {
        bool registered = false;
        bool connected = false;  // the last request got an answer
        std::string playerId, deviceId, name;
    };

    // `serverUrl` is the API's root ("http://127.0.0.1:8470"; "/v1/..." is added).
    OnlineSession(std::string dataDirectory, std::string serverUrl);
    ~OnlineSession() override;
    OnlineSession(const OnlineSession&) = delete;
    OnlineSession& operator=(const OnlineSession&) = delete;

    // The session the game plays online through (set by whoever owns it; null: the local
    // services).
    static OnlineSession* Current() { return current_; }
    static void SetCurrent(OnlineSession* session) { current_ = session; }

    // Game's thread, before Start.
    void AddPart(Part* part) { parts_.push_back(part); }
    // Starts talking to the server.
    void Start();
    // Stops the network thread (parts call it before they go). Idempotent.
    void Stop();

    // Game's thread.
    void OnLateUpdate(Engine&) override { Poll(); }
    // Runs the answers that arrived before this frame (never one inside the call that asked);
    // cheap when none did.
    void Poll();
    // While held (the game's play frames, which must not touch the heap), Poll delivers nothing:
    // the answers wait for the first frame after.
    void HoldAnswers(bool held) { answersHeld_ = held; }
    AccountView Account() const;
    // `done(success, error)` on the main loop: at once (next Poll) when the device has an
    // account, else after the next registration attempt.
    void WhenRegistered(std::function<void(bool, const std::string&)> done);
    // Joins this device to the player who showed `code` on another machine.
    void Link(const std::string& code);
    // Asks the server for a code to show (`done(code, error)`, code empty on failure).
    void RequestLinkCode(std::function<void(const std::string& code, const std::string& error)> done);
    const std::string& ServerUrl() const { return serverUrl_; }
    const std::string& DataDirectory() const { return dataDirectory_; }

    // Any thread.
    void ToMainLoop(std::function<void()> task);
    void Say(LogLevel level, std::string message);
    // Allocation-free: the parts' Pump runs soon on the network thread.
    void Wake() { http_.Wake(); }
    HttpClient& Http() { return http_; }

    // Network thread.
    using Answer = std::function<void(const HttpResponse& response, const nlohmann::json& body)>;
    // An authenticated request to `path` ("/v1/cloud"); `answer` gets every outcome (status 0
    // for none). No answer or a 5xx starts the backoff; a 2xx ends it; a 401 drops the account.
    void Call(const std::string& method, const std::string& path, const nlohmann::json* body, Answer answer,
              double timeoutSeconds = 10.0);
    bool Ready() const;
    const std::string& DeviceIdOnNetwork() const { return deviceId_; }
    // Tries the parts again a little later (after a refusal that says "not now": a 429).
    void PumpLater(double seconds);

    // The message of an error answer, or the transport's reason.
    static std::string Reason(const HttpResponse& response, const nlohmann::json& body);

private:
    void PumpAll();
    void Register();
    void SendLink();
    void TakeAccount(const nlohmann::json& body, bool linked);
    void DropAccount();
    void Failed(const std::string& what, const HttpResponse& response, const nlohmann::json& body);
    void Succeeded();
    void AnswerWaiters(bool success, const std::string& error);

    std::string dataDirectory_;
    std::string serverUrl_;
    std::unique_ptr<PreferenceStore> accountFile_;
    std::unique_ptr<ObscuredPreferenceStore> sealed_;
    std::vector<Part*> parts_;

    // Network thread.
    std::string token_, deviceId_;
    std::string droppedPlayerId_;  // the account a 401 ended, until the next registration
    bool registering_ = false;
    bool linking_ = false;
    int failures_ = 0;
    double retryAt_ = 0.0;  // steady seconds
    bool retryScheduled_ = false;
    bool outageSaid_ = false;

    mutable std::mutex mutex_;
    AccountView account_;
    std::string pendingLink_;
    std::vector<std::function<void(bool, const std::string&)>> registerWaiters_;
    struct Queued {
        int64_t postedFrame;
        std::function<void()> task;
    };
    std::vector<Queued> mainLoop_;
    std::vector<Queued> running_;
    std::atomic<bool> mainLoopWaiting_{false};
    bool started_ = false;
    bool answersHeld_ = false;

    HttpClient http_;
    static inline OnlineSession* current_ = nullptr;
};

}  // namespace rt
