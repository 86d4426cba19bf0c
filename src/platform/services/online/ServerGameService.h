#pragma once
// The game service on road-trot-server: the leaderboards (all time and this week, with the
// player's own rank), the achievements (never lowered) and the player's name, for every device
// linked to the player.
//
// Offline-first: every score is queued in OnlineScores.json in the data folder, in order, with
// the run's length and the moment it ended, and sent one by one when the server can be reached
// (a run queued offline counts on the board of the week it was played in). The report's callback
// says whether the first try reached the board; a score that waits says so as its error and is
// still sent later, even when the device could not register yet. Achievement progress and a new name wait in
// the same file. Loads need the server: without it they answer with an error, which the game treats as a
// failed load.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/services/HostedGameService.h"
#include "platform/services/online/OnlineQueueFile.h"
#include "platform/services/online/OnlineSession.h"

namespace rt {

class ServerGameService final : public HostedGameService, public OnlineSession::Part {
public:
    static constexpr const char* FileName = "OnlineScores.json";
    // Scores kept while the server cannot be reached; the oldest go first beyond this.
    static constexpr size_t MaxQueuedScores = 1000;

    // `runMilliseconds` tells the length of the run whose score is reported (the server checks a
    // score against it). Adds itself to `session` (before the session starts).
    ServerGameService(OnlineSession& session, std::vector<std::string> registeredAchievements,
                      std::function<int64_t()> runMilliseconds);
    ~ServerGameService() override;

    bool IsAvailable() const override { return true; }
    bool IsSignedIn() const override { return signedIn_; }
    void Authenticate(ResultCallback done) override;
    void SignOut(ResultCallback done) override;
    std::string LocalPlayerId() const override;
    std::string LocalPlayerDisplayName() const override;
    bool SetLocalPlayerDisplayName(const std::string& name) override;
    void ReportScore(const std::string& leaderboardId, int64_t score, ResultCallback done) override;
    void LoadScores(const GameServiceLeaderboard& leaderboard, ScoresCallback done) override;
    void LoadAchievements(AchievementsCallback done) override;
    void ReportAchievement(const GameServiceAchievement& achievement) override;

    // Scores not yet on the board (tests, the driver).
    size_t QueuedScoreCount() const;

    void Pump() override;

private:
    struct QueuedScore {
        int64_t score = 0;
        int64_t runMs = 0;
        int64_t playedAtMs = 0;
        uint64_t id = 0;  // this session's, to find the report's callback
    };
    void Load();
    void Persist();
    void SendScore();
    void SendAchievements();
    void SendName();
    void Answer(std::function<void()> answer) override { session_.ToMainLoop(std::move(answer)); }

    OnlineSession& session_;
    std::function<int64_t()> runMilliseconds_;
    OnlineQueueFile file_;
    bool signedIn_ = false;
    std::string name_;  // the game thread's view of the player's name

    mutable std::mutex mutex_;
    std::vector<QueuedScore> scores_;
    std::map<std::string, double> achievements_;  // progress the server has not taken yet
    std::string pendingName_;
    uint64_t nextId_ = 1;
    int64_t lastPlayedAtMs_ = 0;
    std::map<uint64_t, ResultCallback> waiting_;  // network thread: callbacks of this session's scores

    // Network thread.
    bool scoreInFlight_ = false;
    bool achievementsInFlight_ = false;
    bool nameInFlight_ = false;
};

}  // namespace rt
