#include "platform/storage/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "platform/core/RegularFile.h"
#include "platform/storage/DataDirectory.h"

namespace rt {
namespace {

// The process id the holder wrote, or 0 when it cannot be told.
long HolderOf(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    long pid = 0;
    const auto [end, error] = std::from_chars(text, text + n, pid);
    return error == std::errc() && pid > 0 ? pid : 0;
}

}  // namespace

bool DataDirectoryLock::Acquire(const std::string& directory, std::string& error) {
    Release();
    // A folder that cannot be made holds nothing to overwrite: the stores say so and keep the
    // session in memory.
    if (!DataDirectory::Ensure(directory)) return true;
    const std::string path = DataDirectory::Join(directory, FileName);
    RegularFile lockFile;
    std::string openWhy;
    const int fd = lockFile.Open(path, FileAccess::ReadWrite, openWhy, 0600) ? lockFile.Release() : -1;
    if (fd < 0) {
        // A read-only folder: the stores open read-only and save nothing, so there is nothing for
        // a second copy to overwrite.
        if (errno == EROFS || errno == EACCES) return true;
        error = "the data folder \"" + directory + "\" cannot hold its lock file \"" + FileName +
                "\": " + openWhy;
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        const long holder = HolderOf(fd);
        ::close(fd);
        if (why == EWOULDBLOCK) {
            error = "the data folder \"" + directory + "\" is in use by another copy of the game (" +
                    (holder > 0 ? "process " + std::to_string(holder) : std::string("process unknown")) +
                    "); one copy runs per data folder: close the other one, or start with --data-dir";
        } else {
            error = "the data folder \"" + directory + "\" cannot be locked: " + std::strerror(why);
        }
        return false;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // On a full disk the lock holds all the same; only the next copy's message lacks the id.
    const bool recorded = ::ftruncate(fd, 0) == 0 &&
                          ::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
    (void)recorded;
    fd_ = fd;
    return true;
}

void DataDirectoryLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

}  // namespace rt
