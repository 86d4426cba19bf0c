/*
 * Wraps a POSIX descriptor that is kept only once it is known to be a regular file. Open() picks
 * flags from the access mode, checks the opened descriptor with fstat and only then stores it in
 * fd_, which is -1 whenever nothing is open. WriteAll() and Read() need that successful Open(),
 * and retry calls interrupted by a signal. Failures come back as a return value with the reason in
 * `why`.
 */
#include "platform/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace rt {
namespace {

int RegularFileFlags(FileAccess access) {
    // Non-blocking: opening a named pipe would otherwise wait for its other end.
    const int always = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    switch (access) {
        case FileAccess::Read:
            return always | O_RDONLY;
        case FileAccess::Append:
            return always | O_NOFOLLOW | O_WRONLY | O_CREAT | O_APPEND;
        case FileAccess::Replace:
            return always | O_NOFOLLOW | O_WRONLY | O_CREAT | O_TRUNC;
        case FileAccess::CreateNew:
            return always | O_NOFOLLOW | O_WRONLY | O_CREAT | O_EXCL;
        case FileAccess::ReadWrite:
            return always | O_NOFOLLOW | O_RDWR | O_CREAT;
    }
    return always | O_RDONLY;
}

const char* RegularFileKind(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISLNK(mode)) return "a link";
    return "something other than a file";
}

// The reason an open failed, told by what stands at the path where the system's word is vague
// (a link refused says ELOOP, a pipe without a reader ENXIO).
std::string RegularFileOpenError(const std::string& path, FileAccess access, int error) {
    // lstat describes the name itself rather than a link's target, so a refused link can be told
    // apart.
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) {
        if (S_ISLNK(info.st_mode) && access != FileAccess::Read)
            return "it is a link, and the game writes through none";
        if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode))
            return std::string("it is ") + RegularFileKind(info.st_mode) + ", not a file";
    }
    return std::strerror(error);
}

}  // namespace

// A failed lstat gives an empty answer too, so a file not created yet passes.
std::string WhyNotARegularFile(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return {};
    if (S_ISLNK(info.st_mode)) return "it is a link, and the game writes through none";
    return std::string("it is ") + RegularFileKind(info.st_mode) + ", not a file";
}

RegularFile::~RegularFile() {
    if (fd_ >= 0) ::close(fd_);
}

// The source is left at -1, so its destructor closes nothing.
RegularFile::RegularFile(RegularFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
    // Without this test a self-move would close the descriptor and then keep its stale number.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

bool RegularFile::Open(const std::string& path, FileAccess access, std::string& why, unsigned permissions) {
    // The object can be reused: an earlier file is closed first, and stays closed if this open
    // fails.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    int fd;
    do {
        fd = ::open(path.c_str(), RegularFileFlags(access), static_cast<mode_t>(permissions));
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // Saved because the lstat made while finding the reason can overwrite errno.
        const int error = errno;
        why = RegularFileOpenError(path, access, error);
        errno = error;
        return false;
    }
    // Asking the descriptor rather than the path means a file swapped in after the open cannot
    // change the answer.
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        why = std::strerror(errno);
        ::close(fd);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        why = std::string("it is ") + RegularFileKind(info.st_mode) + ", not a file";
        ::close(fd);
        // The open itself succeeded, so errno is set by hand, after the close that could change
        // it.
        errno = EINVAL;
        return false;
    }
    // A regular file never blocks; the flag only mattered for the open.
    const int flags = ::fcntl(fd, F_GETFL);
    // F_SETFL replaces the whole set of status flags, so the current ones are read first;
    // otherwise O_APPEND would be lost.
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    fd_ = fd;
    return true;
}

int RegularFile::Release() {
    return std::exchange(fd_, -1);
}

bool RegularFile::WriteAll(std::string_view bytes, std::string& why) {
    if (fd_ < 0) {
        why = "the file is not open";
        return false;
    }
    // One write may take only part of the data: if 4 of 10 bytes go out, the next turn offers the
    // other 6. Empty input succeeds without a write.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            why = std::strerror(errno);
            return false;
        }
        // No progress and no error would loop forever, so it is reported as a full disk.
        if (written == 0) {
            why = std::strerror(ENOSPC);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes one successful read, which may return less than `size` before the end, so a caller wanting
// everything repeats until 0.
long RegularFile::Read(char* buffer, unsigned long size, std::string& why) {
    if (fd_ < 0) {
        why = "the file is not open";
        return -1;
    }
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, size);
        if (got >= 0) return static_cast<long>(got);
        if (errno == EINTR) continue;
        why = std::strerror(errno);
        return -1;
    }
}

bool RegularFile::Close(std::string& why) {
    if (fd_ < 0) return true;
    // Cleared before closing, so neither a second Close() nor the destructor closes the same
    // number again, even after an error.
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0 && errno != EINTR) {
        why = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace rt
