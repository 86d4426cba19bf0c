#include "platform/storage/BackgroundCheckpointer.h"

#include <sqlite3.h>

namespace rt {

void BackgroundCheckpointer::Start() {
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) thread_ = std::thread([this] { Work(); });
}

void BackgroundCheckpointer::Request() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || !thread_.joinable()) return;
        requested_ = true;
    }
    wake_.notify_one();
}

void BackgroundCheckpointer::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    std::lock_guard lock(mutex_);
    stopping_ = false;
    requested_ = false;
}

int BackgroundCheckpointer::Completed() const {
    std::lock_guard lock(mutex_);
    return completed_;
}

void BackgroundCheckpointer::Work() {
    sqlite3* db = nullptr;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return requested_ || stopping_; });
            if (stopping_) break;
            requested_ = false;
        }
        // The file exists: the game's own connection made it. Never created or followed here.
        if (db == nullptr &&
            sqlite3_open_v2(path_.c_str(), &db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                            nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            db = nullptr;
            continue;
        }
        // Passive: never waits for the game's connection. A checkpoint that cannot finish now (a
        // full disk, a reader elsewhere) is asked for again by the next commits.
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        std::lock_guard lock(mutex_);
        ++completed_;
    }
    sqlite3_close(db);
}

}  // namespace rt
