/*
 * Stores player names, best scores and achievement progress in SQLite and ranks the scores when
 * they are read. Open prepares one statement for each kind of access; the public methods then
 * reset, bind and step it, and return false when it is not prepared or the step fails. The writing
 * methods first call RetryIfDue, which can renew all the statements, while the loading methods use
 * what is there. The rules that keep the best score and the highest percentage are in the SQL, not
 * in the C++ code.
 */
#include "platform/services/GameServiceStore.h"

#include <sqlite3.h>

#include "platform/core/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/storage/DataDirectory.h"

namespace rt {
namespace {

bool GameServiceStorePlayerRowReads(const SqliteStatement& row) {
    return row.ColumnType(1) == SQLITE_TEXT;
}
bool GameServiceStoreScoreRowReads(const SqliteStatement& row) {
    return row.ColumnType(1) == SQLITE_TEXT && row.ColumnType(2) == SQLITE_INTEGER &&
           row.ColumnType(3) == SQLITE_TEXT && row.ColumnType(4) == SQLITE_INTEGER &&
           row.ColumnType(5) == SQLITE_INTEGER;
}
// A whole percentage may come back as an integer, so both number types pass.
bool GameServiceStoreAchievementRowReads(const SqliteStatement& row) {
    return row.ColumnType(1) == SQLITE_TEXT && row.ColumnType(2) == SQLITE_TEXT &&
           (row.ColumnType(3) == SQLITE_FLOAT || row.ColumnType(3) == SQLITE_INTEGER);
}

// The row checks above address columns by their place in the column list given here, so a change
// to a list needs the same change in its check.
constexpr SqliteTable GameServiceTables[] = {
    {"players", "CREATE TABLE players(id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL)", "id, name",
     &GameServiceStorePlayerRowReads},
    {"scores",
     "CREATE TABLE scores(key TEXT PRIMARY KEY NOT NULL, leaderboard TEXT NOT NULL, scope INTEGER NOT NULL, "
     "player TEXT NOT NULL, score INTEGER NOT NULL, at INTEGER NOT NULL)",
     "key, leaderboard, scope, player, score, at", &GameServiceStoreScoreRowReads},
    {"achievements",
     "CREATE TABLE achievements(key TEXT PRIMARY KEY NOT NULL, player TEXT NOT NULL, achievement TEXT NOT "
     "NULL, "
     "percent REAL NOT NULL)",
     "key, player, achievement, percent", &GameServiceStoreAchievementRowReads},
};
// "RTGS": Road Trot game service.
constexpr uint32_t GameServiceApplicationId = 0x52544753;

// Joins the three parts that make a score row unique into the one text the upsert conflicts on:
// leaderboard main, scope 0 and player p1 give main/0/p1.
std::string GameServiceStoreScoreKey(std::string_view leaderboardId, int64_t scope,
                                     std::string_view playerId) {
    return std::string(leaderboardId) + "/" + std::to_string(scope) + "/" + std::string(playerId);
}

// The rows of one scope with their competition ranks; RANK() gives equal scores the same rank.
constexpr const char* GameServiceStoreRankedSql =
    "SELECT s.player, COALESCE(p.name, ''), s.score, RANK() OVER (ORDER BY s.score DESC) AS rank "
    "FROM scores s LEFT JOIN players p ON p.id = s.player WHERE s.leaderboard = ?1 AND s.scope = ?2 ";

// The column numbers follow the SELECT list of GameServiceStoreRankedSql, which both leaderboard
// queries keep.
GameServiceScore GameServiceStoreRow(const SqliteStatement& row) {
    GameServiceScore score;
    score.playerId = std::string(row.ColumnText(0));
    score.displayName = std::string(row.ColumnText(1));
    score.value = row.ColumnInt64(2);
    score.rank = row.ColumnInt64(3);
    return score;
}

}  // namespace

const SqliteSchema& GameServiceStore::Schema() {
    static const SqliteSchema schema{"game service", GameServiceApplicationId, FormatVersion,
                                     GameServiceTables};
    return schema;
}

int64_t GameServiceStore::WeekStartDay(int64_t ticks) {
    int64_t day = (ticks - LocalClock::UnixEpochTicks) / LocalClock::TicksPerDay;
    // Division rounds toward zero, so a moment before 1970 that is not exactly midnight needs one
    // day less: one tick before the epoch divides to 0 but belongs to day -1.
    if ((ticks - LocalClock::UnixEpochTicks) % LocalClock::TicksPerDay < 0) --day;
    // 1970-01-01 was a Thursday: day 0 is 4 days after a Sunday.
    const int64_t sinceSunday = ((day + 4) % 7 + 7) % 7;
    // Day 13, a Wednesday, is 3 days after Sunday and gives 10; day 0 gives -4. Day 0 is no
    // Sunday, so a week never gets the number of AllTimeScope.
    return day - sinceSunday;
}

// path_ is built from directory_, as the parameter has been moved from by then; directory_ must
// stay declared before path_.
GameServiceStore::GameServiceStore(std::string directory)
    : directory_(std::move(directory)), path_(DataDirectory::Join(directory_, FileName)) {}

void GameServiceStore::Open() {
    DataDirectory::Ensure(directory_);
    const auto outcome = db_.Open(path_, Schema(), SqliteDurability::AtCheckpoint);
    if (outcome == SqliteDatabase::OpenOutcome::ReadOnly)
        Log::Error("\"" + path_ + "\": " + db_.ReadOnlyReason() +
                   "; the leaderboards are shown as they are, and scores are kept from when it can be "
                   "written again");
    // Done for a read-only file too, so that its leaderboards can still be loaded.
    PrepareStatements();
}

GameServiceStore::~GameServiceStore() {
    // A last try for a file that could not be made at start.
    RetryIfDue(true);
    // Comes after the retry, which may have prepared the statements again.
    FinalizeStatements();
}

void GameServiceStore::FinalizeStatements() {
    for (SqliteStatement* statement :
         {&upsertPlayer_, &upsertScore_, &selectTop_, &selectOwn_, &upsertAchievement_, &selectAchievement_})
        statement->Finalize();
}

// A statement belongs to the connection it was prepared on. All of them are therefore finalized
// before db_ is retried, and prepared again on the handle it has afterwards. A new statement must
// be added to both FinalizeStatements and PrepareStatements.
void GameServiceStore::RetryIfDue(bool now) {
    if (!db_.WritingRetryDue(now)) return;
    FinalizeStatements();
    db_.RetryWriting(now);
    PrepareStatements();
}

void GameServiceStore::PrepareStatements() {
    if (!db_.IsOpen()) return;
    sqlite3* db = db_.Handle();
    // The chain stops at the first failure and leaves the later statements unprepared, which their
    // users check. The score upsert changes a row only for a higher score: with 500 stored,
    // another 500 keeps the earlier time, and 700 replaces both score and time. selectOwn_ filters
    // outside the ranked query, because a filter inside would rank the player's row alone and
    // always give 1.
    const bool prepared =
        upsertPlayer_.Prepare(db,
                              "INSERT INTO players(id, name) VALUES (?1, ?2) "
                              "ON CONFLICT(id) DO UPDATE SET name = excluded.name") == SQLITE_OK &&
        upsertScore_.Prepare(
            db,
            "INSERT INTO scores(key, leaderboard, scope, player, score, at) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT(key) DO UPDATE SET "
            "score = excluded.score, at = excluded.at WHERE excluded.score > scores.score") == SQLITE_OK &&
        selectTop_.Prepare(db, std::string(GameServiceStoreRankedSql) +
                                   "ORDER BY s.score DESC, s.at, s.player LIMIT ?3") == SQLITE_OK &&
        selectOwn_.Prepare(db, std::string("SELECT * FROM (") + GameServiceStoreRankedSql +
                                   ") WHERE player = ?3") == SQLITE_OK &&
        upsertAchievement_.Prepare(db,
                                   "INSERT INTO achievements(key, player, achievement, percent) "
                                   "VALUES (?1, ?2, ?3, ?4) ON CONFLICT(key) DO UPDATE SET "
                                   "percent = MAX(percent, excluded.percent)") == SQLITE_OK &&
        selectAchievement_.Prepare(db, "SELECT percent FROM achievements WHERE key = ?1") == SQLITE_OK;
    if (!prepared) db_.ReportFailure("preparing its statements");
}

// Adds the player or changes the stored name. Leaderboard rows take the name from here when read,
// so a rename shows on old scores too; a player without a row has an empty name.
bool GameServiceStore::SetPlayer(std::string_view playerId, std::string_view name) {
    RetryIfDue(false);
    if (!upsertPlayer_.IsPrepared()) return false;
    upsertPlayer_.Reset().Bind(1, playerId).Bind(2, name);
    SqliteStatement::Scope scope(upsertPlayer_);
    if (upsertPlayer_.Step() == SQLITE_DONE) return true;
    db_.ReportFailure("keeping the player's name");
    return false;
}

bool GameServiceStore::ReportScore(std::string_view leaderboardId, std::string_view playerId, int64_t score,
                                   int64_t weekStartDay, int64_t nowTicks) {
    RetryIfDue(false);
    if (!upsertScore_.IsPrepared()) return false;
    // One transaction covers the all-time and the weekly row, so either both are kept or neither
    // is.
    if (!db_.Exec("BEGIN IMMEDIATE")) return false;
    bool written = true;
    for (const int64_t scope : {AllTimeScope, weekStartDay}) {
        // Bound texts are not copied: the key must outlive the step.
        const std::string key = GameServiceStoreScoreKey(leaderboardId, scope, playerId);
        upsertScore_.Reset()
            .Bind(1, key)
            .Bind(2, leaderboardId)
            .Bind(3, scope)
            .Bind(4, playerId)
            .Bind(5, score)
            .Bind(6, nowTicks);
        SqliteStatement::Scope stepScope(upsertScore_);
        // After one failed step the other is skipped. A score that beats nothing still ends in
        // SQLITE_DONE and counts as written.
        written = written && upsertScore_.Step() == SQLITE_DONE;
    }
    if (written && db_.Exec("COMMIT")) return true;
    db_.ReportFailure("keeping a score");
    db_.Exec("ROLLBACK");
    return false;
}

// When this returns false, top may already hold some rows, so the result must be checked before
// they are used.
bool GameServiceStore::LoadScores(std::string_view leaderboardId, int64_t scope, int maxResults,
                                  std::string_view playerId, std::vector<GameServiceScore>& top,
                                  std::optional<GameServiceScore>& own) {
    top.clear();
    own.reset();
    if (!selectTop_.IsPrepared() || !selectOwn_.IsPrepared()) return false;
    {
        selectTop_.Reset().Bind(1, leaderboardId).Bind(2, scope).Bind(3, static_cast<int64_t>(maxResults));
        SqliteStatement::Scope stepScope(selectTop_);
        int rc;
        while ((rc = selectTop_.Step()) == SQLITE_ROW)
            top.push_back(GameServiceStoreRow(selectTop_));
        if (rc != SQLITE_DONE) {
            db_.ReportFailure("reading a leaderboard");
            return false;
        }
    }
    // The key allows one row for a player, leaderboard and scope, so a single step is enough. No
    // row is not a failure: own stays empty and the load succeeds.
    selectOwn_.Reset().Bind(1, leaderboardId).Bind(2, scope).Bind(3, playerId);
    SqliteStatement::Scope stepScope(selectOwn_);
    const int rc = selectOwn_.Step();
    if (rc == SQLITE_ROW) own = GameServiceStoreRow(selectOwn_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        db_.ReportFailure("reading the player's own leaderboard row");
        return false;
    }
    return true;
}

bool GameServiceStore::ReportAchievement(std::string_view playerId, std::string_view achievementId,
                                         double percent) {
    RetryIfDue(false);
    if (!upsertAchievement_.IsPrepared()) return false;
    const std::string key = std::string(playerId) + "/" + std::string(achievementId);
    // The upsert keeps the larger percentage, so progress never goes down: with 60 stored, a
    // report of 40 leaves 60.
    upsertAchievement_.Reset().Bind(1, key).Bind(2, playerId).Bind(3, achievementId).BindDouble(4, percent);
    SqliteStatement::Scope scope(upsertAchievement_);
    if (upsertAchievement_.Step() == SQLITE_DONE) return true;
    db_.ReportFailure("keeping an achievement's progress");
    return false;
}

bool GameServiceStore::LoadAchievements(std::string_view playerId, const std::vector<std::string>& ids,
                                        std::vector<GameServiceAchievement>& out) {
    out.clear();
    if (!selectAchievement_.IsPrepared()) return false;
    for (const std::string& id : ids) {
        GameServiceAchievement achievement;
        achievement.id = id;
        // Must be joined the same way as in ReportAchievement, or the row is not found and the
        // progress reads as 0.
        const std::string key = std::string(playerId) + "/" + id;
        selectAchievement_.Reset().Bind(1, key);
        SqliteStatement::Scope scope(selectAchievement_);
        const int rc = selectAchievement_.Step();
        if (rc == SQLITE_ROW) achievement.percentCompleted = selectAchievement_.ColumnDouble(0);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            db_.ReportFailure("reading the achievements");
            return false;
        }
        // Completion is not stored but worked out at each load: 99.5 is open, 100 is completed.
        achievement.completed = achievement.percentCompleted >= 100.0;
        out.push_back(achievement);
    }
    return true;
}

}  // namespace rt
