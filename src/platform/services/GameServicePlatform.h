#pragma once
// The platform's game service: the player's sign-in, leaderboards and achievements, and the
// service's own screens. Every call that needs the service answers through its callback on the
// main loop in a later frame, never inside the call. The game reaches it only through
// KZGameServiceManager; the embedded local service and test fakes implement it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rt {

enum class LeaderboardTimeScope { AllTime, Week };

// One row of a leaderboard answer. Ranks follow the standard competition ranking: equal scores
// share the better rank and the next score skips the shared places (1, 2, 2, 4).
struct GameServiceScore {
    std::string playerId;
    std::string displayName;
    int64_t rank = 0;
    int64_t value = 0;
};

// A leaderboard query: which leaderboard, how many rows from the top, which time scope. The
// player scope is always every player.
struct GameServiceLeaderboard {
    std::string id;
    int maxResults = 25;
    LeaderboardTimeScope timeScope = LeaderboardTimeScope::AllTime;
};

struct GameServiceScoresAnswer {
    std::optional<std::vector<GameServiceScore>> scores;  // missing: the load failed
    std::optional<GameServiceScore> localPlayerScore;     // missing: no score of the player
    std::string error;                                    // empty on success
};

struct GameServiceAchievement {
    std::string id;
    double percentCompleted = 0.0;
    bool completed = false;
};

struct GameServiceAchievementsAnswer {
    std::optional<std::vector<GameServiceAchievement>> achievements;  // missing: the load failed
    std::string error;
};

class GameServicePlatform {
public:
    using ResultCallback = std::function<void(bool success, const std::string& error)>;
    using ScoresCallback = std::function<void(const GameServiceScoresAnswer&)>;
    using AchievementsCallback = std::function<void(const GameServiceAchievementsAnswer&)>;
    using ClosedCallback = std::function<void()>;

    virtual ~GameServicePlatform() = default;

    // Whether the platform offers the service at all.
    virtual bool IsAvailable() const = 0;
    virtual bool IsSignedIn() const = 0;
    virtual void Authenticate(ResultCallback done) = 0;
    virtual void SignOut(ResultCallback done) = 0;
    // The signed-in player; empty before sign-in.
    virtual std::string LocalPlayerId() const = 0;
    virtual std::string LocalPlayerDisplayName() const = 0;
    // Renames the local player; false when the service does not let the game do so or the name
    // is blank.
    virtual bool SetLocalPlayerDisplayName(const std::string& name) {
        (void)name;
        return false;
    }

    virtual void ReportScore(const std::string& leaderboardId, int64_t score, ResultCallback done) = 0;
    virtual void LoadScores(const GameServiceLeaderboard& leaderboard, ScoresCallback done) = 0;

    virtual void LoadAchievements(AchievementsCallback done) = 0;
    // A fresh achievement object for a registered identifier; nothing for an unknown one.
    virtual std::optional<GameServiceAchievement> CreateAchievement(const std::string& id) = 0;
    // Posts the object's completed percentage; no answer.
    virtual void ReportAchievement(const GameServiceAchievement& achievement) = 0;

    virtual void ShowLeaderboard(const std::string& leaderboardId, LeaderboardTimeScope scope,
                                 ClosedCallback closed) = 0;
    virtual void ShowAchievements(ClosedCallback closed) = 0;

    // The service the game talks to (set by whoever owns it; null: none).
    static GameServicePlatform* Current() { return current_; }
    static void SetCurrent(GameServicePlatform* service) { current_ = service; }

private:
    static inline GameServicePlatform* current_ = nullptr;
};

}  // namespace rt
