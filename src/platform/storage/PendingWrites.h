#pragma once
// The values of one table that have not reached its file yet: written while the disk was full
// or failing, or while the file could only be read. Reads look here first, so the game sees
// its newest values whatever the disk did; each later write (and each flush) tries to save
// them all again, newest values only.
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "platform/storage/SqliteDatabase.h"

namespace rt {

class PendingWrites {
public:
    struct Value {
        std::string tag;  // the store's type tag, or empty where a table has none
        int64_t number = 0;
        std::string bytes;  // text or blob
        bool isNumber = false;
    };

    bool Empty() const { return values_.empty() && !clearsFile_; }
    const Value* Find(std::string_view key) const;
    // Whether the table's rows on disk no longer count (everything was deleted while the file
    // could not be written).
    bool HidesFile() const { return clearsFile_; }

    void Put(std::string_view key, std::string_view tag, int64_t number, std::string_view bytes,
             bool isNumber);
    void Erase(std::string_view key);
    // Everything deleted: what is pending, and what the file holds.
    void ClearAll();
    // Forgets everything, as when the file itself is replaced.
    void Reset();

    // Writes every pending value in one transaction of `db`: `clearSql` first when everything was
    // deleted, then `writeOne` for each value. On a failure for want of room the journal is emptied
    // and the transaction tried once more. True when nothing is pending any more.
    bool Flush(SqliteDatabase& db, const char* clearSql, std::string_view doing,
               const std::function<bool(const std::string& key, const Value&)>& writeOne);

    // The same for the pending values of several tables of one file, in one transaction: what
    // was changed together reaches the file together or not at all.
    struct Table {
        PendingWrites* pending;
        const char* clearSql;
        std::function<bool(const std::string& key, const Value&)> writeOne;
    };
    static bool FlushTogether(SqliteDatabase& db, std::span<const Table> tables, std::string_view doing);

private:
    std::map<std::string, Value, std::less<>> values_;
    bool clearsFile_ = false;
};

}  // namespace rt
