#pragma once
// The online services' files in the data folder (the queue of what waits for the server, the
// cloud copy): JSON, read whole, and written whole or not at all: the new text goes to a file
// beside the old one, is flushed to the disk, and takes the old one's name in one rename, so a
// killed process or a full disk leaves the previous file as it was.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace rt {

class OnlineQueueFile {
public:
    static constexpr std::size_t MaxFileBytes = 8 * 1024 * 1024;

    explicit OnlineQueueFile(std::string path) : path_(std::move(path)) {}
    const std::string& Path() const { return path_; }

    // The file's object; an empty object when there is none. A file that cannot be read or is
    // not a JSON object is said in `why` (and reads as empty).
    nlohmann::json Read(std::string& why) const;
    // False with `why` when the new text could not be put in place (the old file stays).
    bool Write(const nlohmann::json& content, std::string& why) const;

private:
    std::string path_;
};

// A member of a file's or an answer's object, or the fallback when it is missing or of another
// type (a damaged file or an odd answer never throws).
std::string OnlineJsonText(const nlohmann::json& object, const char* key);
int64_t OnlineJsonInt(const nlohmann::json& object, const char* key, int64_t fallback);
bool OnlineJsonFlag(const nlohmann::json& object, const char* key, bool fallback);

}  // namespace rt
