#include "platform/core/ReadWholeFile.h"

#include "platform/core/RegularFile.h"

namespace rt {

std::string ByteCountText(std::size_t bytes) {
    // Only exact multiples use the larger unit: 1048576 gives "1 MB", but 1536 gives "1536 bytes".
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
        return std::to_string(bytes / (1024 * 1024)) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KB";
    return std::to_string(bytes) + " bytes";
}

bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& why) {
    out.clear();
    // Only a regular file, opened without waiting: a named pipe would hold the start forever.
    RegularFile file;
    if (!file.Open(path, FileAccess::Read, why)) return false;
    // In pieces, whatever size the file says it has: one that grows while read says nothing true.
    char piece[16 * 1024];
    for (;;) {
        const long read = file.Read(piece, sizeof piece, why);
        if (read < 0) {
            out.clear();
            why = "reading it failed (" + why + ")";
            return false;
        }
        if (read == 0) break;
        const auto got = static_cast<std::size_t>(read);
        if (out.size() + got > maxBytes) {
            out.clear();
            out.shrink_to_fit();
            why = "it is larger than " + ByteCountText(maxBytes);
            return false;
        }
        out.append(piece, got);
    }
    return true;
}

}  // namespace rt
