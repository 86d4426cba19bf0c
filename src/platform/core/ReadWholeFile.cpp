/*
 * Reads a file piece by piece under a byte limit and words the reason when it fails.
 */
#include "platform/core/ReadWholeFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>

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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::strerror(errno);
        return false;
    }
    // In pieces, whatever size the file says it has: a device or a pipe says nothing true.
    char piece[16 * 1024];
    // The last short piece makes read() fail yet still holds data, hence gcount(): 20,000 bytes
    // arrive as 16,384, then 3,616.
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        const auto got = static_cast<std::size_t>(in.gcount());
        // Checked before appending, so out never exceeds maxBytes; exactly maxBytes is accepted.
        if (out.size() + got > maxBytes) {
            out.clear();
            out.shrink_to_fit();
            why = "it is larger than " + ByteCountText(maxBytes);
            return false;
        }
        out.append(piece, got);
    }
    if (in.bad()) {
        out.clear();
        why = "reading it failed";
        return false;
    }
    return true;
}

}  // namespace rt
