/*
 * Holds, in memory and for one table, the newest value of each key that SQLite has not taken yet,
 * and replays them in a single immediate transaction. Put, Erase and ClearAll change memory alone;
 * FlushTogether does the writing, with Flush as its one-table form. The pending sets are reset
 * only after COMMIT succeeds, so a failed flush leaves them whole for the next try.
 */
#include "platform/storage/PendingWrites.h"

#include <sqlite3.h>

namespace rt {

const PendingWrites::Value* PendingWrites::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void PendingWrites::Put(std::string_view key, std::string_view tag, int64_t number, std::string_view bytes,
                        bool isNumber) {
    auto it = values_.find(key);
    // The owning string is built only for a new key; a known key keeps its node and has its value
    // overwritten.
    if (it == values_.end()) it = values_.emplace(std::string(key), Value{}).first;
    it->second.tag = tag;
    it->second.number = number;
    it->second.bytes = bytes;
    it->second.isNumber = isNumber;
}

void PendingWrites::Erase(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void PendingWrites::ClearAll() {
    values_.clear();
    clearsFile_ = true;
}

void PendingWrites::Reset() {
    values_.clear();
    clearsFile_ = false;
}

bool PendingWrites::Flush(SqliteDatabase& db, const char* clearSql, std::string_view doing,
                          const std::function<bool(const std::string& key, const Value&)>& writeOne) {
    const Table table{this, clearSql, writeOne};
    return FlushTogether(db, std::span(&table, 1), doing);
}

bool PendingWrites::FlushTogether(SqliteDatabase& db, std::span<const Table> tables, std::string_view doing) {
    bool empty = true;
    for (const Table& table : tables)
        empty = empty && table.pending->Empty();
    // With nothing pending this is a success even on a closed or read-only database.
    if (empty) return true;
    if (!db.IsOpen() || db.IsReadOnly()) return false;
    sqlite3* handle = db.Handle();
    std::string why;
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool written = sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        for (const Table& table : tables) {
            PendingWrites& pending = *table.pending;
            // The deletion goes first because the values still held were put after it: ClearAll,
            // then Put of "a", must leave just "a" in the table.
            if (written && pending.clearsFile_)
                written = sqlite3_exec(handle, table.clearSql, nullptr, nullptr, nullptr) == SQLITE_OK;
            for (auto it = pending.values_.begin(); written && it != pending.values_.end(); ++it)
                written = table.writeOne(it->first, it->second);
        }
        if (written) written = sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (written) {
            for (const Table& table : tables)
                table.pending->Reset();
            db.NoteWriteSuccess();
            return true;
        }
        // Code and message are read before ROLLBACK, which would replace them. The mask reduces an
        // extended code to its primary one, so 778 becomes 10.
        const int rc = sqlite3_extended_errcode(handle) & 0xff;
        why = sqlite3_errmsg(handle);
        // SQLite may already have rolled back by itself, or BEGIN may have failed; autocommit is 0
        // only while a transaction is open.
        if (sqlite3_get_autocommit(handle) == 0) sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
        if (attempt == 0 && rc == SQLITE_FULL) {
            db.ShrinkJournal();
            continue;
        }
        break;
    }
    db.NoteWriteFailure(doing, why);
    return false;
}

}  // namespace rt
