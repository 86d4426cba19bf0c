/*
 * Stores typed values, JSON records among them, as tagged rows of one SQLite table, with a pending
 * set in front for writes the disk refuses. The setters meet in Write, which tries the upsert
 * directly and otherwise queues the value and flushes. The getters meet in Find, which checks tag
 * and storage class, after which they check the value itself and fall back to a default or to no
 * value. Find can return a view into the row of select_, so each getter opens a scope on that
 * statement first. Statements are finalized before the connection is closed, retried or recreated,
 * and prepared again afterwards.
 */
#include "platform/storage/SaveFile.h"

#include <sqlite3.h>

#include <limits>

#include "platform/core/Log.h"

namespace rt {
namespace {

// Indexed by the numeric value of Kind without a range check, so the order here must match the
// enum. The tags are also what the file holds: renaming one makes existing rows of that kind
// unreadable.
const char* TagOf(int kind) {
    static const char* const tags[] = {"bool", "int", "long", "string", "record"};
    return tags[kind];
}

// Whether a row (key, type, value) holds a value its type tag allows, as the getters check it.
bool EntryReads(const SqliteStatement& row) {
    // Columns are numbered as in SaveTables: 0 key, 1 type, 2 value. The tag is read as text only
    // once its storage class is known to be text.
    if (row.ColumnType(1) != SQLITE_TEXT) return false;
    const std::string_view tag = row.ColumnText(1);
    const int storage = row.ColumnType(2);
    // SQLite has no boolean class, so a bool is an integer limited to 0 and 1; a 2 under this tag
    // is refused.
    if (tag == "bool")
        return storage == SQLITE_INTEGER && (row.ColumnInt64(2) == 0 || row.ColumnInt64(2) == 1);
    if (tag == "int")
        return storage == SQLITE_INTEGER && row.ColumnInt64(2) >= std::numeric_limits<int32_t>::min() &&
               row.ColumnInt64(2) <= std::numeric_limits<int32_t>::max();
    if (tag == "long") return storage == SQLITE_INTEGER;
    if (tag == "string") return storage == SQLITE_TEXT;
    // With exceptions off, bad JSON yields a discarded value, for which is_object() is false.
    // Valid JSON of another shape, such as [1, 2], is refused as well.
    if (tag == "record")
        return storage == SQLITE_TEXT &&
               nlohmann::json::parse(row.ColumnText(2), nullptr, /*allow_exceptions=*/false).is_object();
    return false;
}

// EntryReads relies on the column order given here. As the value column has no declared type,
// SQLite keeps the storage class that was bound.
constexpr SqliteTable SaveTables[] = {
    {"entries", "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
     "key, type, value", &EntryReads},
};
// "RTSV": a Road Trot save file.
constexpr uint32_t SaveApplicationId = 0x52545356;
// Parallel to TagOf: a new kind needs an entry at the same position in both arrays.
const char* ExpectedOf(int kind) {
    static const char* const expected[] = {"a bool (0 or 1)", "a 32-bit integer", "a 64-bit integer",
                                           "a string", "a record (a JSON object)"};
    return expected[kind];
}

}  // namespace

const SqliteSchema& SaveFile::Schema() {
    static const SqliteSchema schema{"save file", SaveApplicationId, FormatVersion, SaveTables};
    return schema;
}

SqliteDatabase::OpenOutcome SaveFile::Open() {
    // Saves what is pending into the current file, if it can, and releases its statements before
    // another connection takes over.
    Close();
    const auto outcome = db_.Open(path_, Schema(), SqliteDurability::AtCheckpoint);
    PrepareStatements();
    return outcome;
}

SqliteDatabase::ReadOutcome SaveFile::OpenForReading(std::string& reason) {
    Close();
    const auto outcome = db_.OpenForReading(path_, Schema(), reason);
    // Statements are prepared only for a file that proved readable; otherwise they stay as Close
    // left them, finalized.
    if (outcome == SqliteDatabase::ReadOutcome::Readable) PrepareStatements();
    return outcome;
}

bool SaveFile::PrepareStatements() {
    if (!db_.IsOpen()) return false;
    sqlite3* db = db_.Handle();
    if (select_.Prepare(db, "SELECT type, value FROM entries WHERE key = ?1") != SQLITE_OK ||
        upsert_.Prepare(db,
                        "INSERT INTO entries(key, type, value) VALUES (?1, ?2, ?3) "
                        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value") !=
            SQLITE_OK ||
        erase_.Prepare(db, "DELETE FROM entries WHERE key = ?1") != SQLITE_OK) {
        db_.ReportFailure("preparing its statements");
        return false;
    }
    return true;
}

void SaveFile::FinalizeStatements() {
    select_.Finalize();
    upsert_.Finalize();
    erase_.Finalize();
}

void SaveFile::Close() {
    // A last try for what the disk refused so far.
    SavePending(true);
    // Values that the last try could not save are given up here, so that a later Open does not
    // write them into the file it finds.
    pending_.Reset();
    FinalizeStatements();
    db_.Close();
}

// Only logs; returning the default is left to the caller.
void SaveFile::ReportMismatch(std::string_view key, std::string_view found, Kind expected) {
    Log::Error("\"" + path_ + "\": key \"" + std::string(key) + "\" holds " + std::string(found) +
               ", expected " + ExpectedOf(static_cast<int>(expected)) + "; the default is used");
}

// Gives the value under `key` if it has the wanted kind. A missing key returns nothing silently,
// while a value of another kind is logged too. Ranges and JSON content are left to the getters.
std::optional<SaveFile::Found> SaveFile::Find(std::string_view key, Kind kind) {
    const std::string_view wanted = TagOf(static_cast<int>(kind));
    if (const PendingWrites::Value* value = pending_.Find(key)) {
        // The pending value is newer than the file's row, so a mismatch ends the search here and
        // does not fall back to the older row.
        if (value->tag != wanted) {
            ReportMismatch(key, "a value of type \"" + value->tag + "\"", kind);
            return std::nullopt;
        }
        return Found{value->number, value->bytes};
    }
    if (pending_.HidesFile() || !db_.LookUp(select_, key)) return std::nullopt;
    // A tag that is not text becomes empty, which equals none of the known tags and so is reported
    // as a mismatch.
    const std::string_view tag =
        select_.ColumnType(0) == SQLITE_TEXT ? select_.ColumnText(0) : std::string_view();
    if (tag != wanted) {
        ReportMismatch(key, "a value of type \"" + std::string(tag) + "\"", kind);
        return std::nullopt;
    }
    const int storage = select_.ColumnType(1);
    const bool numeric = kind == Kind::Bool || kind == Kind::Int || kind == Kind::Long;
    // The tag alone is no proof: a row tagged "long" can hold text in a damaged file, and reading
    // that as an integer would let SQLite convert it silently.
    if (numeric ? storage != SQLITE_INTEGER : storage != SQLITE_TEXT) {
        ReportMismatch(key, "a value stored in the wrong form", kind);
        return std::nullopt;
    }
    return numeric ? Found{select_.ColumnInt64(1), {}} : Found{0, select_.ColumnText(1)};
}

bool SaveFile::HasKey(std::string_view key) {
    if (pending_.Find(key) != nullptr) return true;
    // After a full deletion only keys put since then exist, and those were found above.
    if (pending_.HidesFile()) return false;
    SqliteStatement::Scope scope(select_);
    if (!select_.IsPrepared()) return false;
    select_.Reset().Bind(1, key);
    return select_.Step() == SQLITE_ROW;
}

bool SaveFile::GetBool(std::string_view key, bool defaultValue) {
    SqliteStatement::Scope scope(select_);
    const std::optional<Found> found = Find(key, Kind::Bool);
    if (!found) return defaultValue;
    // Find vouches for an integer, not for its range. A stored 5 is reported and gives the
    // default; it is not taken as true.
    if (found->number != 0 && found->number != 1) {
        ReportMismatch(key, std::to_string(found->number), Kind::Bool);
        return defaultValue;
    }
    return found->number == 1;
}

int32_t SaveFile::GetInt(std::string_view key, int32_t defaultValue) {
    SqliteStatement::Scope scope(select_);
    const std::optional<Found> found = Find(key, Kind::Int);
    if (!found) return defaultValue;
    // The check comes before the cast, which would turn 3000000000 into -1294967296.
    if (found->number < std::numeric_limits<int32_t>::min() ||
        found->number > std::numeric_limits<int32_t>::max()) {
        ReportMismatch(key, std::to_string(found->number), Kind::Int);
        return defaultValue;
    }
    return static_cast<int32_t>(found->number);
}

int64_t SaveFile::GetLong(std::string_view key, int64_t defaultValue) {
    SqliteStatement::Scope scope(select_);
    const std::optional<Found> found = Find(key, Kind::Long);
    // No range check is needed: an SQLite integer fits in int64_t.
    return found ? found->number : defaultValue;
}

std::string SaveFile::GetString(std::string_view key, const std::string& defaultValue) {
    SqliteStatement::Scope scope(select_);
    const std::optional<Found> found = Find(key, Kind::String);
    return found ? std::string(found->text) : defaultValue;
}

// Lets the caller tell a missing key from an empty string, which GetString with an empty default
// cannot.
std::optional<std::string> SaveFile::FindString(std::string_view key) {
    SqliteStatement::Scope scope(select_);
    const std::optional<Found> found = Find(key, Kind::String);
    if (!found) return std::nullopt;
    return std::string(found->text);
}

std::optional<nlohmann::json> SaveFile::GetRecord(std::string_view key) {
    SqliteStatement::Scope scope(select_);
    const std::optional<Found> found = Find(key, Kind::Record);
    if (!found) return std::nullopt;
    // The parsed record owns its data, so it may outlive the scope that `found->text` depends on.
    nlohmann::json record = nlohmann::json::parse(found->text, nullptr, /*allow_exceptions=*/false);
    if (!record.is_object()) {
        ReportMismatch(key, "text that is not a JSON object", Kind::Record);
        return std::nullopt;
    }
    return record;
}

// Runs one upsert, used both for direct writes and for the replay inside a flush. Without a
// prepared statement it fails at once, which sends a direct write to the pending set.
bool SaveFile::StepUpsert(std::string_view key, std::string_view tag, int64_t number, std::string_view text,
                          bool isNumber) {
    if (!upsert_.IsPrepared()) return false;
    upsert_.Reset().Bind(1, key).Bind(2, tag);
    // The bound type fixes the storage class that Find compares with the kind, so a string "7"
    // stays text.
    if (isNumber) {
        upsert_.Bind(3, number);
    } else {
        upsert_.Bind(3, text);
    }
    SqliteStatement::Scope scope(upsert_);
    return upsert_.Step() == SQLITE_DONE;
}

bool SaveFile::Write(std::string_view key, Kind kind, int64_t number, std::string_view text) {
    // Of the kinds in TagOf, bool, int and long travel in `number`; string and record travel in
    // `text`, and the other argument is then ignored.
    const bool isNumber = kind != Kind::String && kind != Kind::Record;
    const std::string_view tag = TagOf(static_cast<int>(kind));
    // A file that could not be made at start is tried again now and then (the write itself goes
    // into memory meanwhile, and from there into the file once it is made).
    if (db_.AwaitsCreation() && db_.WritingRetryDue(false)) SavePending(false);
    // The usual case: nothing waits, and the write goes straight in.
    if (pending_.Empty() && !db_.IsReadOnly() && StepUpsert(key, tag, number, text, isNumber)) return true;
    // Either older values wait or the direct step failed. Queuing keeps the order right: a direct
    // write past a pending value of the same key would be undone by the next flush.
    pending_.Put(key, tag, number, text, isNumber);
    return SavePending(false);
}

bool SaveFile::Flush() {
    const bool saved = SavePending(true);
    // Requested even if saving failed, as rows written earlier may still wait for a checkpoint.
    db_.RequestCheckpoint();
    return saved;
}

bool SaveFile::SavePending(bool retryNow) {
    // A file that could not be written at start may take writes now.
    if (db_.WritingRetryDue(retryNow)) {
        // The old statements are tied to the old connection state, so they go before the retry;
        // the flush below needs the newly prepared ones.
        FinalizeStatements();
        db_.RetryWriting(retryNow);
        PrepareStatements();
    }
    // The callback runs inside the flush's transaction, so one refused row rolls back the whole
    // batch and leaves the set pending.
    return pending_.Flush(db_, "DELETE FROM entries", "saving",
                          [this](const std::string& key, const PendingWrites::Value& value) {
                              return StepUpsert(key, value.tag, value.number, value.bytes, value.isNumber);
                          });
}

bool SaveFile::SetBool(std::string_view key, bool value) {
    // Stored as 1 or 0, the two numbers GetBool accepts.
    return Write(key, Kind::Bool, value ? 1 : 0, {});
}
bool SaveFile::SetInt(std::string_view key, int32_t value) {
    return Write(key, Kind::Int, value, {});
}
bool SaveFile::SetLong(std::string_view key, int64_t value) {
    return Write(key, Kind::Long, value, {});
}
bool SaveFile::SetString(std::string_view key, std::string_view value) {
    return Write(key, Kind::String, 0, value);
}

bool SaveFile::SetRecord(std::string_view key, const nlohmann::json& record) {
    // Invalid UTF-8 in a string is replaced rather than thrown on: a name from outside must not
    // stop the game.
    const std::string text = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The record is kept as compact JSON text under its own tag, so GetString does not return it
    // and GetRecord does not accept a plain string.
    return Write(key, Kind::Record, 0, text);
}

bool SaveFile::DeleteKey(std::string_view key) {
    pending_.Erase(key);
    if (!erase_.IsPrepared()) return false;
    erase_.Reset().Bind(1, key);
    SqliteStatement::Scope scope(erase_);
    // Deleting a key that has no row also ends in SQLITE_DONE, so true means the row is gone, not
    // that there was one.
    if (erase_.Step() == SQLITE_DONE) return true;
    db_.ReportFailure("deleting key \"" + std::string(key) + "\"");
    return false;
}

void SaveFile::DeleteFile() {
    if (db_.IsReadOnly()) {
        // The file stays as it is; for the rest of the session it reads as deleted.
        pending_.ClearAll();
        return;
    }
    // Forgotten first, so that values from before the deletion are not flushed into the new file.
    pending_.Reset();
    // The statements must let go of the old connection before the file is removed, and the last
    // step prepares them for the new one.
    FinalizeStatements();
    db_.DeleteAndRecreate();
    PrepareStatements();
}

// Lists the rows of the file in key order, without pending values. It is more lenient than the
// getters: a row with a bad tag or value is shown as it is stored, not skipped.
void SaveFile::ForEach(
    const std::function<void(std::string_view key, std::string_view type, const nlohmann::json&)>& visit) {
    if (!db_.IsOpen()) return;
    SqliteStatement all;
    if (all.Prepare(db_.Handle(), "SELECT key, type, value FROM entries ORDER BY key") != SQLITE_OK) {
        db_.ReportFailure("listing its entries");
        return;
    }
    int rc;
    while ((rc = all.Step()) == SQLITE_ROW) {
        const std::string_view type =
            all.ColumnType(1) == SQLITE_TEXT ? all.ColumnText(1) : std::string_view();
        nlohmann::json value;
        switch (all.ColumnType(2)) {
            case SQLITE_INTEGER:
                value = all.ColumnInt64(2);
                // A bool of 1 is shown as true, while a 5 under the same tag stays the number 5,
                // so the odd value remains visible.
                if (type == "bool" && (all.ColumnInt64(2) == 0 || all.ColumnInt64(2) == 1))
                    value = all.ColumnInt64(2) == 1;
                break;
            case SQLITE_FLOAT:
                value = all.ColumnDouble(2);
                break;
            case SQLITE_TEXT: {
                const std::string text(all.ColumnText(2));
                value = text;
                if (type == "record") {
                    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
                    // Text tagged "record" that is not a JSON object keeps the plain string
                    // assigned above.
                    if (parsed.is_object()) value = std::move(parsed);
                }
                break;
            }
            case SQLITE_NULL:
                value = nullptr;
                break;
            default:
                // Binary data has no JSON form, so its size stands in for it: three bytes give "(3
                // bytes of binary data)".
                value = "(" + std::to_string(all.ColumnBlob(2).size()) + " bytes of binary data)";
                break;
        }
        visit(all.ColumnText(0), type, value);
    }
    // An error ends the loop just as the last row does; the code tells them apart, and rows
    // visited before it have already been handed out.
    if (rc != SQLITE_DONE) db_.ReportFailure("listing its entries");
}

}  // namespace rt
