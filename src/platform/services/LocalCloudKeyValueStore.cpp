/*
 * Keeps integers and flags as typed rows of one SQLite table, with pending_ holding the writes the
 * table has not taken. Reads pass through Find, which asks pending_ before the table so that the
 * newest value wins. Writes pass through Write, which tries the row directly and otherwise queues
 * the value and flushes the queue. Open prepares the two statements that both paths share.
 */
#include "platform/services/LocalCloudKeyValueStore.h"

#include <sqlite3.h>

#include "platform/core/Log.h"
#include "platform/storage/DataDirectory.h"

namespace rt {
namespace {

// The indexes follow the column list in CloudTables: 1 is the type, 2 the value.
bool CloudRowReads(const SqliteStatement& row) {
    return row.ColumnType(1) == SQLITE_TEXT && (row.ColumnText(1) == "long" || row.ColumnText(1) == "bool") &&
           row.ColumnType(2) == SQLITE_INTEGER;
}

constexpr SqliteTable CloudTables[] = {
    {"kv", "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value INTEGER NOT NULL)",
     "key, type, value", &CloudRowReads},
};
// "RTCL": Road Trot local cloud.
constexpr uint32_t CloudApplicationId = 0x5254434c;

}  // namespace

const SqliteSchema& LocalCloudKeyValueStore::Schema() {
    static const SqliteSchema schema{"cloud store", CloudApplicationId, FormatVersion, CloudTables};
    return schema;
}

LocalCloudKeyValueStore::LocalCloudKeyValueStore(std::string directory)
    : directory_(std::move(directory)), path_(DataDirectory::Join(directory_, FileName)) {}

SqliteDatabase::OpenOutcome LocalCloudKeyValueStore::Open() {
    // Lets Open be called again: statements of an earlier connection must go before a new one is
    // made.
    Close();
    DataDirectory::Ensure(directory_);
    // A mirror: losing the last commits to a power cut is settled like any other difference.
    const auto outcome = db_.Open(path_, Schema(), SqliteDurability::AtCheckpoint);
    if (outcome == SqliteDatabase::OpenOutcome::ReadOnly)
        Log::Error(
            "\"" + path_ + "\": " + db_.ReadOnlyReason() +
            "; the cloud copy is read as it is and this session's changes to it are kept in memory only");
    if (db_.IsOpen() &&
        (select_.Prepare(db_.Handle(), "SELECT type, value FROM kv WHERE key = ?1") != SQLITE_OK ||
         upsert_.Prepare(db_.Handle(),
                         "INSERT INTO kv(key, type, value) VALUES (?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value") !=
             SQLITE_OK)) {
        // If preparing the select fails, the upsert is not prepared either; StepUpsert then
        // refuses and writes go to pending_.
        db_.ReportFailure("preparing its statements");
    }
    return outcome;
}

// The statements belong to the connection, so they are finalized before it closes. Waiting writes
// are dropped here, not flushed.
void LocalCloudKeyValueStore::Close() {
    pending_.Reset();
    select_.Finalize();
    upsert_.Finalize();
    db_.Close();
}

// Returns false both for an absent key and for one of the other type, but logs only the latter.
// value may be set even then, so callers must test the result first.
bool LocalCloudKeyValueStore::Find(std::string_view key, std::string_view type, int64_t& value) {
    bool holdsType = false;
    if (const PendingWrites::Value* kept = pending_.Find(key)) {
        holdsType = kept->tag == type;
        value = kept->number;
    } else {
        SqliteStatement::Scope scope(select_);
        if (!db_.LookUp(select_, key)) return false;
        // This query selects only type and value, so their indexes are 0 and 1 here.
        holdsType = select_.ColumnText(0) == type && select_.ColumnType(1) == SQLITE_INTEGER;
        value = select_.ColumnInt64(1);
    }
    // After SetBool("x", true), GetLong("x") ends here: it logs and reads 0, with no conversion
    // between the types.
    if (!holdsType)
        Log::Error("\"" + path_ + "\": key \"" + std::string(key) + "\" does not hold a " +
                   std::string(type) + "; it reads as " + (type == "bool" ? "false" : "0"));
    return holdsType;
}

bool LocalCloudKeyValueStore::StepUpsert(std::string_view key, std::string_view type, int64_t value) {
    if (!upsert_.IsPrepared()) return false;
    upsert_.Reset().Bind(1, key).Bind(2, type).Bind(3, value);
    SqliteStatement::Scope scope(upsert_);
    return upsert_.Step() == SQLITE_DONE;
}

// The direct path is taken only while nothing waits; otherwise an older queued value for the same
// key would hide the new row from Find and later overwrite it.
void LocalCloudKeyValueStore::Write(std::string_view key, std::string_view type, int64_t value) {
    // The usual case: nothing waits, and the write goes straight in.
    if (pending_.Empty() && !db_.IsReadOnly() && StepUpsert(key, type, value)) {
        db_.NoteWriteSuccess();
        return;
    }
    // Kept, and saved with what else waits (the journal emptied first when the disk is full); one
    // warning while the disk refuses.
    pending_.Put(key, type, value, {}, true);
    pending_.Flush(db_, "DELETE FROM kv", "saving key \"" + std::string(key) + "\"",
                   [this](const std::string& k, const PendingWrites::Value& v) {
                       // The tag carries the type name given to Put, so a queued write stores the
                       // same row as a direct one.
                       return StepUpsert(k, v.tag, v.number);
                   });
}

int64_t LocalCloudKeyValueStore::GetLong(std::string_view key) {
    int64_t value = 0;
    return Find(key, "long", value) ? value : 0;
}

void LocalCloudKeyValueStore::SetLong(std::string_view key, int64_t value) {
    Write(key, "long", value);
}

bool LocalCloudKeyValueStore::GetBool(std::string_view key) {
    int64_t value = 0;
    return Find(key, "bool", value) && value != 0;
}

void LocalCloudKeyValueStore::SetBool(std::string_view key, bool value) {
    // The upsert replaces the type along with the value, so a key that held a long becomes a bool.
    Write(key, "bool", value ? 1 : 0);
}

}  // namespace rt
