#pragma once
// The embedded "cloud": an SQLite file in a directory that several profiles (--data-dir) of
// the same user can share, so that a progress copy follows the player from one profile to the
// next as it would from one device to another.
//
// Format (version 1): table kv(key TEXT PRIMARY KEY, type TEXT, value INTEGER) with type "long"
// or "bool". A value of the wrong type reads as 0 or false with an error line.
//
// A write the file does not take (a full disk, a file that can only be read) is kept in memory:
// reads see it for the rest of the session, and each later write tries to save it again.
#include <string>

#include "platform/services/CloudKeyValueStore.h"
#include "platform/storage/PendingWrites.h"
#include "platform/storage/SqliteDatabase.h"
#include "platform/storage/SqliteStatement.h"

namespace rt {

class LocalCloudKeyValueStore final : public CloudKeyValueStore {
public:
    static constexpr int FormatVersion = 1;
    static constexpr const char* FileName = "CloudKeyValueStore.db";
    static const SqliteSchema& Schema();

    // The store lives in `directory` (created when missing) as FileName.
    explicit LocalCloudKeyValueStore(std::string directory);
    LocalCloudKeyValueStore(const LocalCloudKeyValueStore&) = delete;
    LocalCloudKeyValueStore& operator=(const LocalCloudKeyValueStore&) = delete;

    // Never fails; see SqliteDatabase::Open.
    SqliteDatabase::OpenOutcome Open();
    void Close();
    const std::string& Path() const { return path_; }

    int64_t GetLong(std::string_view key) override;
    void SetLong(std::string_view key, int64_t value) override;
    bool GetBool(std::string_view key) override;
    void SetBool(std::string_view key, bool value) override;

private:
    // The stored value of `key` when it holds a `type`; false (with an error line for a wrong
    // type) otherwise.
    bool Find(std::string_view key, std::string_view type, int64_t& value);
    void Write(std::string_view key, std::string_view type, int64_t value);
    bool StepUpsert(std::string_view key, std::string_view type, int64_t value);

    std::string directory_;
    std::string path_;
    SqliteDatabase db_;
    SqliteStatement select_, upsert_;
    PendingWrites pending_;
};

}  // namespace rt
