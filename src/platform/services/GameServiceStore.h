#pragma once
// The embedded game service's file: the players, leaderboards and achievements of every profile
// of this machine, in one SQLite file shared by them all (WAL, with a busy timeout, so two games
// writing at once both get through). Used on the service's worker thread only.
//
// Format (version 1):
//   players(id TEXT PRIMARY KEY, name TEXT)
//   scores(key TEXT PRIMARY KEY, leaderboard TEXT, scope INTEGER, player TEXT, score INTEGER,
//          at INTEGER): one row a player, leaderboard and scope, holding the player's best score
//          there and when it was first reached. Scope 0 is all time; a week is the local day
//          number (days since 1970-01-01) of its Sunday.
//   achievements(key TEXT PRIMARY KEY, player TEXT, achievement TEXT, percent REAL): the highest
//          percentage each player reported for each achievement.
//
// Ranks follow the standard competition ranking ("1224"): equal scores share the better rank
// and the following places are skipped. Among equal scores the one reached first is listed first.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/GameServicePlatform.h"
#include "platform/storage/SqliteDatabase.h"
#include "platform/storage/SqliteStatement.h"

namespace rt {

class GameServiceStore {
public:
    static constexpr int FormatVersion = 1;
    static constexpr const char* FileName = "GameService.db";
    static constexpr int64_t AllTimeScope = 0;
    static const SqliteSchema& Schema();

    // The local day number (days since 1970-01-01) of the Sunday that starts the week of the
    // local time `ticks` (100 ns ticks since year 1).
    static int64_t WeekStartDay(int64_t ticks);

    explicit GameServiceStore(std::string directory);
    ~GameServiceStore();
    GameServiceStore(const GameServiceStore&) = delete;
    GameServiceStore& operator=(const GameServiceStore&) = delete;
    // Never fails; see SqliteDatabase::Open.
    void Open();
    const std::string& Path() const { return path_; }

    bool SetPlayer(std::string_view playerId, std::string_view name);
    // Keeps `score` for all time and for the week starting on `weekStartDay` when it beats the
    // player's stored best there; `nowTicks` orders equal scores.
    bool ReportScore(std::string_view leaderboardId, std::string_view playerId, int64_t score,
                     int64_t weekStartDay, int64_t nowTicks);
    // The top `maxResults` of a scope, ranked, and the player's own row (rank and best) when the
    // player has a score there. False when the file could not be read.
    bool LoadScores(std::string_view leaderboardId, int64_t scope, int maxResults, std::string_view playerId,
                    std::vector<GameServiceScore>& top, std::optional<GameServiceScore>& own);

    bool ReportAchievement(std::string_view playerId, std::string_view achievementId, double percent);
    // The stored percentage of each achievement of `ids` (0 for one never reported).
    bool LoadAchievements(std::string_view playerId, const std::vector<std::string>& ids,
                          std::vector<GameServiceAchievement>& out);

private:
    void PrepareStatements();
    void FinalizeStatements();
    // A file that could not be written (or made) at start is tried again: at most every few
    // seconds, or at once with `now`.
    void RetryIfDue(bool now);

    std::string directory_;
    std::string path_;
    SqliteDatabase db_;
    SqliteStatement upsertPlayer_, upsertScore_, selectTop_, selectOwn_, upsertAchievement_,
        selectAchievement_;
};

}  // namespace rt
