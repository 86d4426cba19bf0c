#include "platform/storage/PreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/core/Log.h"

namespace rt {
namespace {

constexpr SqliteTable PreferenceTables[] = {
    {"prefs", "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)"},
    {"sealed", "CREATE TABLE sealed(key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL)"},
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
    Close();
    const auto outcome = db_.Open(path_, Schema(), SqliteDurability::AtCheckpoint);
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

void PreferenceStore::Close() {
    select_.Finalize();
    upsert_.Finalize();
    selectSealed_.Finalize();
    upsertSealed_.Finalize();
    db_.Close();
}

bool PreferenceStore::FindPlain(std::string_view key, bool wantNumber) {
    if (!select_.IsPrepared()) return false;
    select_.Reset().Bind(1, key);
    const int rc = select_.Step();
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) {
        db_.ReportFailure("reading key \"" + std::string(key) + "\"");
        return false;
    }
    const std::string_view tag =
        select_.ColumnType(0) == SQLITE_TEXT ? select_.ColumnText(0) : std::string_view();
    const int storage = select_.ColumnType(1);
    const bool matches =
        wantNumber ? tag == "int" && storage == SQLITE_INTEGER : tag == "string" && storage == SQLITE_TEXT;
    if (!matches) {
        Log::Error("\"" + path_ + "\": key \"" + std::string(key) + "\" does not hold " +
                   (wantNumber ? "a 32-bit integer" : "a string") + "; the default is used");
    }
    return matches;
}

bool PreferenceStore::HasKey(std::string_view key) {
    SqliteStatement::Scope scope(select_);
    if (!select_.IsPrepared()) return false;
    select_.Reset().Bind(1, key);
    return select_.Step() == SQLITE_ROW;
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) {
    SqliteStatement::Scope scope(select_);
    if (!FindPlain(key, true)) return defaultValue;
    const int64_t value = select_.ColumnInt64(1);
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
        Log::Error("\"" + path_ + "\": key \"" + std::string(key) + "\" holds " + std::to_string(value) +
                   ", expected a 32-bit integer; the default is used");
        return defaultValue;
    }
    return static_cast<int32_t>(value);
}

std::string PreferenceStore::GetString(std::string_view key) {
    SqliteStatement::Scope scope(select_);
    if (!FindPlain(key, false)) return {};
    return std::string(select_.ColumnText(1));
}

bool PreferenceStore::WritePlain(std::string_view key, bool isNumber, int64_t number, std::string_view text) {
    if (!upsert_.IsPrepared()) {
        db_.ReportFailure("saving key \"" + std::string(key) + "\"");
        return false;
    }
    upsert_.Reset().Bind(1, key).Bind(2, std::string_view(isNumber ? "int" : "string"));
    if (isNumber) {
        upsert_.Bind(3, number);
    } else {
        upsert_.Bind(3, text);
    }
    SqliteStatement::Scope scope(upsert_);
    if (upsert_.Step() == SQLITE_DONE) return true;
    db_.ReportFailure("saving key \"" + std::string(key) + "\"");
    return false;
}

bool PreferenceStore::SetInt(std::string_view key, int32_t value) {
    return WritePlain(key, true, value, {});
}
bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    return WritePlain(key, false, 0, value);
}

void PreferenceStore::DeleteAll() {
    db_.Exec("DELETE FROM prefs");
}

bool PreferenceStore::Save() {
    return db_.Checkpoint();
}

bool PreferenceStore::WriteSealed(std::string_view key, std::span<const uint8_t> bytes) {
    if (!upsertSealed_.IsPrepared()) {
        db_.ReportFailure("saving key \"" + std::string(key) + "\"");
        return false;
    }
    upsertSealed_.Reset().Bind(1, key).BindBlob(2, bytes);
    SqliteStatement::Scope scope(upsertSealed_);
    if (upsertSealed_.Step() == SQLITE_DONE) return true;
    db_.ReportFailure("saving key \"" + std::string(key) + "\"");
    return false;
}

int PreferenceStore::ReadSealed(std::string_view key, std::span<uint8_t> into) {
    SqliteStatement::Scope scope(selectSealed_);
    if (!selectSealed_.IsPrepared()) return -1;
    selectSealed_.Reset().Bind(1, key);
    const int rc = selectSealed_.Step();
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE) db_.ReportFailure("reading key \"" + std::string(key) + "\"");
        return -1;
    }
    const std::span<const uint8_t> stored = selectSealed_.ColumnBlob(0);
    std::memcpy(into.data(), stored.data(), std::min(stored.size(), into.size()));
    return static_cast<int>(stored.size());
}

void PreferenceStore::DeleteAllSealed() {
    db_.Exec("DELETE FROM sealed");
}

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
        const bool isNumber = all.ColumnType(2) == SQLITE_INTEGER;
        visit(all.ColumnText(0), all.ColumnText(1), isNumber ? all.ColumnInt64(2) : 0,
              isNumber ? std::string_view() : all.ColumnText(2), isNumber);
    }
    if (rc != SQLITE_DONE) db_.ReportFailure("listing its entries");
}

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
