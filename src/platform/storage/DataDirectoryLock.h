#pragma once
// One game process per data folder. Two copies on one folder would each keep their own coins
// and play counts in memory and overwrite each other's saves, so a copy takes this lock before
// it opens any store and keeps it to the end.
//
// The lock is an advisory lock (flock) on the file "road-trot.lock" in the folder, which holds
// the holder's process id for the message of the next copy. The kernel drops the lock when the
// process ends in any way, so a killed game never blocks the next start. Reading a folder
// (--print-save) takes no lock.
#include <string>

namespace rt {

class DataDirectoryLock {
public:
    static constexpr const char* FileName = "road-trot.lock";

    DataDirectoryLock() = default;
    ~DataDirectoryLock() { Release(); }
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

    // Takes the lock of `directory` (made when missing). False, with one line for the player in
    // `error`, when another process holds it or the folder cannot hold a lock file. A folder
    // that cannot be made or written gets no lock (true): nothing is saved there anyway.
    bool Acquire(const std::string& directory, std::string& error);
    void Release();
    bool IsHeld() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace rt
