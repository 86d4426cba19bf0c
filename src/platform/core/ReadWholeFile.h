#pragma once
// Reading a whole file the game was pointed at (settings, assets), never more than a limit: a
// file grown by mistake must not fill memory, and a device such as /dev/zero or a named pipe is
// refused without waiting on it.
#include <cstddef>
#include <string>

namespace rt {

// Reads `path` into `out`. False with `why` (for the player: "it is larger than 1 MB", "it is a
// named pipe, not a file", or the system's reason) when it cannot be read or holds more than
// `maxBytes`.
bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& why);

// "1 MB", "64 KB", "300 bytes".
std::string ByteCountText(std::size_t bytes);

}  // namespace rt
