#pragma once
// The plain preference store: int and string values under string keys, plus (in a table of its
// own) the sealed values of the obscured store, so that the two share one file and one flush.
//
// A value is safe from a crash of the process as soon as its setter returns; Save() flushes
// the file so that everything written so far also survives a power cut. A write the disk
// refuses is kept in memory and saved with the next write or Save() that gets through (see
// PendingWrites).
//
// Format (version 1): an SQLite file with the tables
//     prefs(key TEXT PRIMARY KEY, type TEXT, value)     type "int" or "string"
//     sealed(key TEXT PRIMARY KEY, value BLOB)           see ObscuredPreferenceStore
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/storage/PendingWrites.h"
#include "platform/storage/SqliteDatabase.h"
#include "platform/storage/SqliteStatement.h"

namespace rt {

class PreferenceStore {
public:
    static constexpr int FormatVersion = 1;
    static constexpr const char* FileName = "Preferences.db";
    static const SqliteSchema& Schema();

    explicit PreferenceStore(std::string path) : path_(std::move(path)) {}
    ~PreferenceStore() { Close(); }
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    SqliteDatabase::OpenOutcome Open();
    SqliteDatabase::ReadOutcome OpenForReading(std::string& reason);
    void Close();
    bool IsOpen() const { return db_.IsOpen(); }
    const SqliteDatabase& Database() const { return db_; }
    const std::string& Path() const { return path_; }

    bool HasKey(std::string_view key);
    int32_t GetInt(std::string_view key, int32_t defaultValue);
    // Empty when absent.
    std::string GetString(std::string_view key);
    bool SetInt(std::string_view key, int32_t value);
    bool SetString(std::string_view key, std::string_view value);
    // Deletes every plain value (the sealed ones stay).
    void DeleteAll();
    // Saves what is still pending, and has every write so far made safe from a power cut on the
    // store's background thread (no waiting for the disk).
    bool Save();

    // Sealed values, for ObscuredPreferenceStore. ReadSealed copies at most `into.size()` bytes
    // and returns the stored length, or -1 when the key is absent.
    bool WriteSealed(std::string_view key, std::span<const uint8_t> bytes);
    int ReadSealed(std::string_view key, std::span<uint8_t> into);
    void DeleteAllSealed();
    // A plain string and a sealed value in one transaction: both reach the file, or neither.
    bool WriteWithSealed(std::string_view key, std::string_view text, std::string_view sealedKey,
                         std::span<const uint8_t> sealed);

    void ForEach(const std::function<void(std::string_view key, std::string_view type, int64_t number,
                                          std::string_view text, bool isNumber)>& visit);
    void ForEachSealed(
        const std::function<void(std::string_view key, std::span<const uint8_t> bytes)>& visit);

private:
    bool PrepareStatements();
    struct Found {
        int64_t number = 0;
        std::string_view text;  // valid until the lookup's scope ends
    };
    std::optional<Found> FindPlain(std::string_view key, bool wantNumber);
    bool WritePlain(std::string_view key, bool isNumber, int64_t number, std::string_view text);
    bool StepPlain(std::string_view key, std::string_view tag, int64_t number, std::string_view text,
                   bool isNumber);
    bool StepSealed(std::string_view key, std::span<const uint8_t> bytes);
    // `retryNow`: a file not writable at start is tried again at once, not after its interval.
    bool SavePending(bool retryNow);
    void FinalizeStatements();
    bool NothingPending();

    std::string path_;
    SqliteDatabase db_;
    SqliteStatement select_, upsert_, selectSealed_, upsertSealed_;
    PendingWrites pendingPlain_, pendingSealed_;
};

}  // namespace rt
