#pragma once
// Every file the game opens goes through here, so that none of them can stall the game or lead
// a write somewhere else:
// - the open never blocks: a named pipe or a device put where a file was expected is refused
//   with a clear reason instead of waiting for a writer that never comes;
// - only a regular file is taken (checked on the open descriptor, not on the name);
// - a file the game creates, truncates or appends to is never reached through a link: a link
//   planted in its place (dangling or not) is refused, and its target is neither created nor
//   written. Files that are only read may be links (a settings file kept elsewhere).
#include <string>
#include <string_view>

namespace rt {

enum class FileAccess {
    Read,       // an existing file, read only
    Append,     // created when missing; every write goes to the end
    Replace,    // created when missing, emptied when present
    CreateNew,  // created; refused when anything of that name is there already
    ReadWrite,  // created when missing, kept as it is when present
};

class RegularFile {
public:
    RegularFile() = default;
    ~RegularFile();
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // Opens `path` (a file it creates gets `permissions`); on failure `why` says why for a player
    // ("it is a named pipe, not a file", "it is a link, and the game writes through none", or the
    // system's reason) and errno is the system's error.
    bool Open(const std::string& path, FileAccess access, std::string& why, unsigned permissions = 0644);
    bool IsOpen() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }
    // Gives the descriptor away (to a library that takes one); the file is closed by its new owner.
    int Release();

    // Writes all of `bytes` (a short write on a full disk is an error, not a partial success).
    bool WriteAll(std::string_view bytes, std::string& why);
    // Reads up to `size` bytes; the count read, 0 at the end, -1 on an error (`why` set).
    long Read(char* buffer, unsigned long size, std::string& why);
    // Closes; false when the system reports an error that lost written data.
    bool Close(std::string& why);

private:
    int fd_ = -1;
};

// For files a library opens and writes by name (SQLite with its journal files): empty when
// nothing stands at `path` or a regular file does, else why it cannot be used ("it is a named
// pipe, not a file", "it is a link, ..."), so that it is refused before the library blocks on it
// or writes through it.
std::string WhyNotARegularFile(const std::string& path);

}  // namespace rt
