/*
 * Serves typed reads and writes of key/value rows from two SQLite tables, with a pending set in
 * front of each. A setter goes straight to its prepared upsert when NothingPending agrees;
 * otherwise, or if that step fails, the value is put in the pending set and SavePending replays
 * both sets in one transaction. Reads ask the pending set first, then the file unless a deletion
 * hides it. The statements belong to the open connection, so they are finalized before it is
 * closed or retried and prepared again afterwards.
 */
#include "platform/storage/PreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/core/Log.h"

namespace rt {
namespace {

// Whether a row read from a damaged file holds what the getters accept.
bool PlainReads(const SqliteStatement& row) {
    // Column numbers follow the list in PreferenceTables: 0 is the key, 1 the type, 2 the value.
    if (row.ColumnType(1) != SQLITE_TEXT) return false;
    // SQLite integers have 64 bits, so the range is checked too: 2147483648 tagged "int" is
    // refused, 2147483647 passes.
    if (row.ColumnText(1) == "int")
        return row.ColumnType(2) == SQLITE_INTEGER &&
               row.ColumnInt64(2) >= std::numeric_limits<int32_t>::min() &&
               row.ColumnInt64(2) <= std::numeric_limits<int32_t>::max();
    return row.ColumnText(1) == "string" && row.ColumnType(2) == SQLITE_TEXT;
}
// A sealed value is checked when it is opened; here only that it is one.
bool SealedReads(const SqliteStatement& row) {
    return row.ColumnType(1) == SQLITE_BLOB;
}

// The column lists and the check functions go together: moving a column means changing the indexes
// its check reads. The value column of prefs has no declared type, so SQLite stores a number or a
// text just as it was bound.
constexpr SqliteTable PreferenceTables[] = {
    {"prefs", "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
     "key, type, value", &PlainReads},
    {"sealed", "CREATE TABLE sealed(key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL)", "key, value",
     &SealedReads},
};
// "RTPF": Road Trot preferences.
constexpr uint32_t PreferenceApplicationId = 0x52545046;

}  // namespace

const SqliteSchema& PreferenceStore::Schema() {
    static const SqliteSchema schema{"preference store", PreferenceApplicationId, FormatVersion,
                                     PreferenceTables};
    return schema;
}

SqliteDatabase::OpenOutcome PreferenceStore::Open() {
    // Closing first gives values still pending a last chance to reach the current file and
    // releases the statements before the connection changes.
    Close();
    const auto outcome = db_.Open(path_, Schema(), SqliteDurability::AtCheckpoint);
    // If the database did not open this returns at once and the statements stay unprepared; the
    // setters then fall back to the pending sets.
    PrepareStatements();
    return outcome;
}

SqliteDatabase::ReadOutcome PreferenceStore::OpenForReading(std::string& reason) {
    Close();
    const auto outcome = db_.OpenForReading(path_, Schema(), reason);
    if (outcome == SqliteDatabase::ReadOutcome::Readable) PrepareStatements();
    return outcome;
}

bool PreferenceStore::PrepareStatements() {
    if (!db_.IsOpen()) return false;
    sqlite3* db = db_.Handle();
    if (select_.Prepare(db, "SELECT type, value FROM prefs WHERE key = ?1") != SQLITE_OK ||
        upsert_.Prepare(db,
                        "INSERT INTO prefs(key, type, value) VALUES (?1, ?2, ?3) "
                        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value") !=
            SQLITE_OK ||
        selectSealed_.Prepare(db, "SELECT value FROM sealed WHERE key = ?1") != SQLITE_OK ||
        upsertSealed_.Prepare(db,
                              "INSERT INTO sealed(key, value) VALUES (?1, ?2) "
                              "ON CONFLICT(key) DO UPDATE SET value = excluded.value") != SQLITE_OK) {
        db_.ReportFailure("preparing its statements");
        return false;
    }
    return true;
}

// Tells a setter whether it may write directly, but it can also save: a due retry for a file
// awaiting creation runs SavePending before the answer is worked out.
bool PreferenceStore::NothingPending() {
    // A file that could not be made at start is tried again now and then (writes go into memory
    // meanwhile, and from there into the file once it is made).
    if (db_.AwaitsCreation() && db_.WritingRetryDue(false)) SavePending(false);
    // A direct write must not overtake waiting values. If "a" = 1 were pending and "a" = 2 went
    // straight to the file, the next flush would put 1 back. Both sets count, since they are
    // flushed together.
    return pendingPlain_.Empty() && pendingSealed_.Empty() && !db_.IsReadOnly();
}

void PreferenceStore::FinalizeStatements() {
    select_.Finalize();
    upsert_.Finalize();
    selectSealed_.Finalize();
    upsertSealed_.Finalize();
}

void PreferenceStore::Close() {
    // A last try for what the disk refused so far.
    SavePending(true);
    // Whatever the last try could not save is dropped here, so that it cannot turn up in a file
    // opened later. This has to come after SavePending, which in turn needs the statements that
    // are finalized next.
    pendingPlain_.Reset();
    pendingSealed_.Reset();
    FinalizeStatements();
    db_.Close();
}

// Looks in the pending set, then in the file. The text in the result is a view into the pending
// value or into the current row of select_, so the caller opens a scope on select_ beforehand and
// copies the text before that scope ends.
std::optional<PreferenceStore::Found> PreferenceStore::FindPlain(std::string_view key, bool wantNumber) {
    const std::string_view wanted = wantNumber ? "int" : "string";
    if (const PendingWrites::Value* value = pendingPlain_.Find(key)) {
        // A pending value of the other type does not fall through to the file, whose row is older;
        // it ends in the error below.
        if (value->tag == wanted) return Found{value->number, value->bytes};
    } else if (!pendingPlain_.HidesFile()) {
        if (!db_.LookUp(select_, key)) return std::nullopt;
        const std::string_view tag =
            select_.ColumnType(0) == SQLITE_TEXT ? select_.ColumnText(0) : std::string_view();
        const int storage = select_.ColumnType(1);
        // Tag and storage class must both fit: a row tagged "int" whose value is text counts as a
        // mismatch, not as a number.
        if (tag == wanted && storage == (wantNumber ? SQLITE_INTEGER : SQLITE_TEXT))
            return wantNumber ? Found{select_.ColumnInt64(1), {}} : Found{0, select_.ColumnText(1)};
    } else {
        // Everything was deleted and nothing put since under this key, so it is plainly absent and
        // no error is logged.
        return std::nullopt;
    }
    Log::Error("\"" + path_ + "\": key \"" + std::string(key) + "\" does not hold " +
               (wantNumber ? "a 32-bit integer" : "a string") + "; the default is used");
    return std::nullopt;
}

// Asks for presence alone, whatever the type: a key can exist here and still give the default from
// GetInt because it holds a string.
bool PreferenceStore::HasKey(std::string_view key) {
    if (pendingPlain_.Find(key) != nullptr) return true;
    if (pendingPlain_.HidesFile()) return false;
    SqliteStatement::Scope scope(select_);
    if (!select_.IsPrepared()) return false;
    select_.Reset().Bind(1, key);
    return select_.Step() == SQLITE_ROW;
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) {
    SqliteStatement::Scope scope(select_);
    const std::optional<Found> found = FindPlain(key, true);
    if (!found) return defaultValue;
    // FindPlain promises an integer, not its size, so the range is checked before narrowing.
    // 3000000000 gives the default instead of wrapping to -1294967296.
    if (found->number < std::numeric_limits<int32_t>::min() ||
        found->number > std::numeric_limits<int32_t>::max()) {
        Log::Error("\"" + path_ + "\": key \"" + std::string(key) + "\" holds " +
                   std::to_string(found->number) + ", expected a 32-bit integer; the default is used");
        return defaultValue;
    }
    return static_cast<int32_t>(found->number);
}

std::string PreferenceStore::GetString(std::string_view key) {
    SqliteStatement::Scope scope(select_);
    const std::optional<Found> found = FindPlain(key, false);
    // The copy is made while the scope is still open, because the view may point into the
    // statement's row.
    return found ? std::string(found->text) : std::string();
}

// Runs the upsert once and leaves transactions to the caller: alone it commits by itself, inside
// BEGIN it joins what is open. On false nothing is queued here; the caller decides that.
bool PreferenceStore::StepPlain(std::string_view key, std::string_view tag, int64_t number,
                                std::string_view text, bool isNumber) {
    if (!upsert_.IsPrepared()) return false;
    upsert_.Reset().Bind(1, key).Bind(2, tag);
    // Binding by kind sets the storage class that FindPlain later demands, so the string "12"
    // stays text and is not read back as a number.
    if (isNumber) {
        upsert_.Bind(3, number);
    } else {
        upsert_.Bind(3, text);
    }
    SqliteStatement::Scope scope(upsert_);
    return upsert_.Step() == SQLITE_DONE;
}

bool PreferenceStore::StepSealed(std::string_view key, std::span<const uint8_t> bytes) {
    if (!upsertSealed_.IsPrepared()) return false;
    upsertSealed_.Reset().Bind(1, key).BindBlob(2, bytes);
    SqliteStatement::Scope scope(upsertSealed_);
    return upsertSealed_.Step() == SQLITE_DONE;
}

bool PreferenceStore::SavePending(bool retryNow) {
    // A file that could not be written at start may take writes now.
    if (db_.WritingRetryDue(retryNow)) {
        // Statements hold on to the connection they were prepared on, so they are released before
        // the retry and made anew for the handle that exists after it.
        FinalizeStatements();
        db_.RetryWriting(retryNow);
        PrepareStatements();
    }
    // Both tables in one transaction: a value written together with a sealed one (see
    // WriteWithSealed) never reaches the file without it.
    const PendingWrites::Table tables[] = {
        {&pendingPlain_, "DELETE FROM prefs",
         [this](const std::string& key, const PendingWrites::Value& value) {
             return StepPlain(key, value.tag, value.number, value.bytes, value.isNumber);
         }},
        {&pendingSealed_, "DELETE FROM sealed",
         [this](const std::string& key, const PendingWrites::Value& value) {
             return StepSealed(
                 key, std::span(reinterpret_cast<const uint8_t*>(value.bytes.data()), value.bytes.size()));
         }},
    };
    // True means both sets are empty now, not merely that the latest value was written.
    return PendingWrites::FlushTogether(db_, tables, "saving");
}

bool PreferenceStore::WriteWithSealed(std::string_view key, std::string_view text, std::string_view sealedKey,
                                      std::span<const uint8_t> sealed) {
    // The direct route needs its own transaction because two upserts are involved; left to
    // themselves they would commit one by one.
    if (NothingPending() && db_.IsOpen() &&
        sqlite3_exec(db_.Handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
        // The chain stops at the first failure, so COMMIT is reached only when both rows were
        // accepted.
        if (StepPlain(key, "string", 0, text, false) && StepSealed(sealedKey, sealed) &&
            sqlite3_exec(db_.Handle(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK)
            return true;
        // An open transaction has to be ended before SavePending below, whose own BEGIN IMMEDIATE
        // would otherwise fail.
        if (sqlite3_get_autocommit(db_.Handle()) == 0)
            sqlite3_exec(db_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // Both values are queued before the flush, so the pair also stays together on this route.
    pendingPlain_.Put(key, "string", 0, text, false);
    // The sealed table has no type column, hence the empty tag. The bytes are kept in a
    // std::string, which holds zero bytes as well because the length is passed along.
    pendingSealed_.Put(sealedKey, {}, 0,
                       std::string_view(reinterpret_cast<const char*>(sealed.data()), sealed.size()), false);
    return SavePending(false);
}

bool PreferenceStore::WritePlain(std::string_view key, bool isNumber, int64_t number, std::string_view text) {
    const std::string_view tag = isNumber ? "int" : "string";
    if (NothingPending() && StepPlain(key, tag, number, text, isNumber)) return true;
    // Reached when older values wait or the direct step failed. A false result then means the
    // value is held in memory and readable, but not yet in the file.
    pendingPlain_.Put(key, tag, number, text, isNumber);
    return SavePending(false);
}

bool PreferenceStore::SetInt(std::string_view key, int32_t value) {
    return WritePlain(key, true, value, {});
}
bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    return WritePlain(key, false, 0, value);
}

void PreferenceStore::DeleteAll() {
    // The deletion takes the same route as a refused write: it is noted in memory first, so reads
    // see an empty table at once even if the DELETE has to wait.
    pendingPlain_.ClearAll();
    SavePending(false);
}

bool PreferenceStore::Save() {
    const bool saved = SavePending(true);
    // The checkpoint is requested even when saving failed, since earlier writes may have reached
    // the journal and still need it.
    db_.RequestCheckpoint();
    return saved;
}

bool PreferenceStore::WriteSealed(std::string_view key, std::span<const uint8_t> bytes) {
    if (NothingPending() && StepSealed(key, bytes)) return true;
    pendingSealed_.Put(key, {}, 0,
                       std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), false);
    return SavePending(false);
}

// A result larger than `into` tells the caller that the copy was cut short: with 100 bytes stored
// and room for 32, 32 are copied and 100 is returned.
int PreferenceStore::ReadSealed(std::string_view key, std::span<uint8_t> into) {
    std::span<const uint8_t> stored;
    // Opened before the lookup because `stored` may point into the statement's row until the copy
    // is done.
    SqliteStatement::Scope scope(selectSealed_);
    if (const PendingWrites::Value* value = pendingSealed_.Find(key)) {
        stored = std::span(reinterpret_cast<const uint8_t*>(value->bytes.data()), value->bytes.size());
    } else {
        if (pendingSealed_.HidesFile() || !db_.LookUp(selectSealed_, key)) return -1;
        stored = selectSealed_.ColumnBlob(0);
    }
    std::memcpy(into.data(), stored.data(), std::min(stored.size(), into.size()));
    return static_cast<int>(stored.size());
}

void PreferenceStore::DeleteAllSealed() {
    pendingSealed_.ClearAll();
    SavePending(false);
}

// Lists the rows of the file in key order; pending values are not among them. The views handed to
// `visit` belong to the current row, so a visitor that keeps them must copy.
void PreferenceStore::ForEach(
    const std::function<void(std::string_view key, std::string_view type, int64_t number,
                             std::string_view text, bool isNumber)>& visit) {
    if (!db_.IsOpen()) return;
    SqliteStatement all;
    if (all.Prepare(db_.Handle(), "SELECT key, type, value FROM prefs ORDER BY key") != SQLITE_OK) {
        db_.ReportFailure("listing its entries");
        return;
    }
    int rc;
    while ((rc = all.Step()) == SQLITE_ROW) {
        // The stored form decides, not the tag, so a row whose tag and value disagree is still
        // listed with what it holds.
        const bool isNumber = all.ColumnType(2) == SQLITE_INTEGER;
        visit(all.ColumnText(0), all.ColumnText(1), isNumber ? all.ColumnInt64(2) : 0,
              isNumber ? std::string_view() : all.ColumnText(2), isNumber);
    }
    // The loop also ends on an error; anything but SQLITE_DONE means the listing stopped early,
    // after some rows were already visited.
    if (rc != SQLITE_DONE) db_.ReportFailure("listing its entries");
}

// Works like ForEach on the other table: file rows only, in key order, with bytes valid during the
// call.
void PreferenceStore::ForEachSealed(
    const std::function<void(std::string_view key, std::span<const uint8_t> bytes)>& visit) {
    if (!db_.IsOpen()) return;
    SqliteStatement all;
    if (all.Prepare(db_.Handle(), "SELECT key, value FROM sealed ORDER BY key") != SQLITE_OK) {
        db_.ReportFailure("listing its sealed entries");
        return;
    }
    int rc;
    while ((rc = all.Step()) == SQLITE_ROW)
        visit(all.ColumnText(0), all.ColumnBlob(1));
    if (rc != SQLITE_DONE) db_.ReportFailure("listing its sealed entries");
}

}  // namespace rt
