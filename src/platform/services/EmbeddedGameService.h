#pragma once
// The game service of one machine: every profile (--data-dir) is a player, and all of them
// share one leaderboard and achievement file beside the local cloud (GameServiceStore). The
// SQLite work runs on a worker thread of its own, so no frame ever waits for the disk; the
// answers are handed to their callbacks on the main loop (this module's late update), at the
// earliest in the frame after the call.
//
// The service's screens are the game's: the game hands in how to open them.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/loop/Backend.h"
#include "platform/services/GameServicePlayer.h"
#include "platform/services/HostedGameService.h"

namespace rt {

class LocalClock;
class GameServiceStore;

class EmbeddedGameService final : public HostedGameService, public EngineModule {
public:
    // The file lives in `sharedDirectory`; the player is the profile of `dataDirectory`.
    // `registeredAchievements` are the achievement identifiers the service knows.
    EmbeddedGameService(std::string sharedDirectory, std::string dataDirectory, const LocalClock& clock,
                        std::vector<std::string> registeredAchievements);
    ~EmbeddedGameService() override;
    EmbeddedGameService(const EmbeddedGameService&) = delete;
    EmbeddedGameService& operator=(const EmbeddedGameService&) = delete;

    // Renames the player (kept in the profile and, after sign-in, shown to everyone). An empty
    // or blank name is refused with false.
    bool SetPlayerName(const std::string& name);
    const std::string& PlayerName() const { return player_.name; }

    bool IsAvailable() const override { return true; }
    bool IsSignedIn() const override { return signedIn_; }
    void Authenticate(ResultCallback done) override;
    void SignOut(ResultCallback done) override;
    std::string LocalPlayerId() const override { return signedIn_ ? player_.playerId : std::string(); }
    std::string LocalPlayerDisplayName() const override { return signedIn_ ? player_.name : std::string(); }
    bool SetLocalPlayerDisplayName(const std::string& name) override { return SetPlayerName(name); }
    void ReportScore(const std::string& leaderboardId, int64_t score, ResultCallback done) override;
    void LoadScores(const GameServiceLeaderboard& leaderboard, ScoresCallback done) override;
    void LoadAchievements(AchievementsCallback done) override;
    void ReportAchievement(const GameServiceAchievement& achievement) override;

    // Delivers the answers that are ready.
    void OnLateUpdate(Engine& engine) override;
    // Blocks until the worker has done everything asked so far (tests and shut-down).
    void WaitUntilIdle();
    // Recorded and replayed runs: every answer comes in the frame after its question, the frame
    // waiting for the worker when it is behind, so that a replay hears each answer in the same
    // frame as the recording did (otherwise an answer comes when the disk is done with it).
    void SetLockstep(bool lockstep) { lockstep_ = lockstep; }

private:
    using Job = std::function<std::function<void()>(GameServiceStore&)>;
    // Queues `job` for the worker; what it returns runs on the main loop.
    void Post(Job job);
    // Runs `answer` on the main loop without touching the file.
    void Answer(std::function<void()> answer) override;
    void RunWorker();
    static int64_t CurrentFrame();
    // A player that could not be saved at its first start (a full disk) is saved again.
    void SavePlayerIfUnsaved();

    std::string sharedDirectory_;
    std::string dataDirectory_;
    const LocalClock& clock_;
    GameServicePlayer player_;
    bool signedIn_ = false;

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    struct Queued {
        int64_t postedFrame;
        Job job;
    };
    std::deque<Queued> jobs_;
    bool working_ = false;
    bool stopping_ = false;
    bool lockstep_ = false;
    struct Ready {
        int64_t postedFrame;
        std::function<void()> answer;
    };
    std::deque<Ready> ready_;
    std::vector<Ready> delivering_;
    std::thread worker_;
};

}  // namespace rt
