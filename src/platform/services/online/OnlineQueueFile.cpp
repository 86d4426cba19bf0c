/*
 * Loads and replaces a JSON object file, and reads single members out of JSON without throwing on
 * a wrong type. Write() goes through one fixed temporary name beside the target, so two writes to
 * the same path must not overlap.
 */
#include "platform/services/online/OnlineQueueFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/ReadWholeFile.h"
#include "platform/core/RegularFile.h"

namespace rt {

nlohmann::json OnlineQueueFile::Read(std::string& why) const {
    why.clear();
    // A file that does not exist is no error: `why` stays empty, which is how a caller tells it
    // from a damaged one.
    if (access(path_.c_str(), F_OK) != 0) return nlohmann::json::object();
    std::string text;
    if (!ReadWholeFile(path_, MaxFileBytes, text, why)) return nlohmann::json::object();
    // Parsing without exceptions turns broken text into a discarded value, so the check below
    // catches both that and valid JSON of another kind, such as an array.
    nlohmann::json content = nlohmann::json::parse(text, nullptr, false);
    if (!content.is_object()) {
        why = "it is not a JSON object";
        return nlohmann::json::object();
    }
    return content;
}

bool OnlineQueueFile::Write(const nlohmann::json& content, std::string& why) const {
    const std::string temporary = path_ + ".new";
    RegularFile file;
    if (!file.Open(temporary, FileAccess::Replace, why, 0600)) return false;
    const std::string text = content.dump();
    bool ok = file.WriteAll(text, why);
    // The text must reach the disk before the rename, or a power cut could leave the real name on
    // a file without its content.
    if (ok && fsync(file.Descriptor()) != 0) {
        why = std::strerror(errno);
        ok = false;
    }
    std::string closeWhy;
    // Closing can report a late write error, so it counts too, but it does not replace an earlier
    // reason.
    if (!file.Close(closeWhy) && ok) {
        why = closeWhy;
        ok = false;
    }
    if (ok && std::rename(temporary.c_str(), path_.c_str()) != 0) {
        why = std::strerror(errno);
        ok = false;
    }
    if (!ok) std::remove(temporary.c_str());
    return ok;
}

std::string OnlineJsonText(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return std::string();
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

int64_t OnlineJsonInt(const nlohmann::json& object, const char* key, int64_t fallback) {
    if (!object.is_object()) return fallback;
    const auto it = object.find(key);
    // Strict about the type: 3.0 and "3" both give the fallback.
    return it != object.end() && it->is_number_integer() ? it->get<int64_t>() : fallback;
}

bool OnlineJsonFlag(const nlohmann::json& object, const char* key, bool fallback) {
    if (!object.is_object()) return fallback;
    const auto it = object.find(key);
    return it != object.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

}  // namespace rt
