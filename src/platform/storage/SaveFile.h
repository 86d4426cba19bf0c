#pragma once
// The typed key-value save file ("SaveData.es3"): bool, 32-bit int, 64-bit int, string and
// record values under string keys. Every write is on the disk when the setter returns.
//
// Format (version 1): an SQLite file with one table
//     entries(key TEXT PRIMARY KEY, type TEXT, value)
// where type is "bool" (value 0 or 1), "int" (a 32-bit integer), "long" (a 64-bit integer),
// "string" (text) or "record" (a JSON object as text). It opens in the standard `sqlite3` shell.
// From a damaged file, the entries that still read and hold what their type says are kept.
// Enumerations are stored as "int".
//
// A value of the wrong type or out of range for what is asked is reported (file, key, what was
// expected) and the caller's default is used; the rest of the file stays good.
//
// A commit survives a killed game at once and a power cut once the next checkpoint (Flush(),
// or every few dozen commits, on a background thread) is done. A write the
// disk refuses (full, failing, a read-only folder) is kept in memory, read back from there, and
// saved with the next write or flush that gets through.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/PendingWrites.h"
#include "platform/storage/SqliteDatabase.h"
#include "platform/storage/SqliteStatement.h"

namespace rt {

class SaveFile {
public:
    static constexpr int FormatVersion = 1;
    static const SqliteSchema& Schema();

    explicit SaveFile(std::string path) : path_(std::move(path)) {}
    ~SaveFile() { Close(); }
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // Never fails: see SqliteDatabase::Open for what happens to a file that cannot be read.
    SqliteDatabase::OpenOutcome Open();
    // Read-only, for looking at a file without changing it.
    SqliteDatabase::ReadOutcome OpenForReading(std::string& reason);
    void Close();
    bool IsOpen() const { return db_.IsOpen(); }
    const SqliteDatabase& Database() const { return db_; }
    // Saves what is still pending (false when some of it could not be) and has every write so
    // far made safe from a power cut, on the store's background thread.
    bool Flush();
    const std::string& Path() const { return path_; }

    bool HasKey(std::string_view key);
    bool GetBool(std::string_view key, bool defaultValue);
    int32_t GetInt(std::string_view key, int32_t defaultValue);
    int64_t GetLong(std::string_view key, int64_t defaultValue);
    std::string GetString(std::string_view key, const std::string& defaultValue);
    // nullopt when the key is absent or holds something else than a string.
    std::optional<std::string> FindString(std::string_view key);
    // A JSON object, or nullopt when absent or unreadable.
    std::optional<nlohmann::json> GetRecord(std::string_view key);

    // Each returns false (after an error line) when the value could not be saved.
    bool SetBool(std::string_view key, bool value);
    bool SetInt(std::string_view key, int32_t value);
    bool SetLong(std::string_view key, int64_t value);
    bool SetString(std::string_view key, std::string_view value);
    bool SetRecord(std::string_view key, const nlohmann::json& record);
    // Removes the key (tests, tools).
    bool DeleteKey(std::string_view key);

    // Deletes the whole file; a fresh, empty one takes its place.
    void DeleteFile();

    // Every entry in key order, as the type tag and the value in JSON. A value that does not
    // match its tag is shown as it is stored.
    void ForEach(
        const std::function<void(std::string_view key, std::string_view type, const nlohmann::json&)>& visit);

private:
    enum class Kind { Bool, Int, Long, String, Record };
    bool PrepareStatements();
    struct Found {
        int64_t number = 0;
        std::string_view text;  // valid until the lookup's scope ends
    };
    // The value of `key` when its tag is `kind` (a pending one first, then the file's); nullopt
    // when absent or mismatched (mismatch reported).
    std::optional<Found> Find(std::string_view key, Kind kind);
    bool Write(std::string_view key, Kind kind, int64_t number, std::string_view text);
    // `retryNow`: a file not writable at start is tried again at once, not after its interval.
    bool SavePending(bool retryNow);
    void FinalizeStatements();
    bool StepUpsert(std::string_view key, std::string_view tag, int64_t number, std::string_view text,
                    bool isNumber);
    void ReportMismatch(std::string_view key, std::string_view found, Kind expected);

    std::string path_;
    SqliteDatabase db_;
    SqliteStatement select_, upsert_, erase_;
    PendingWrites pending_;
};

}  // namespace rt
