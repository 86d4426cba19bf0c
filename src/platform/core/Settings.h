#pragma once
// The game's settings: outside identifiers (store pages, web addresses, ad ids, the key of the
// obscured store) that must not live in code. Read from "assets/settings.json" or --settings FILE.
// A missing or mistyped key is a clear error naming the file and the key, and the caller's
// fallback is used.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

class Settings {
public:
    // The settings in force for the whole process.
    static Settings& Current();

    // A settings file is a few hundred bytes; anything near this is not one.
    static constexpr std::size_t MaxFileBytes = 1024 * 1024;
    // Loads a file; on failure (unreadable, larger than MaxFileBytes, not JSON) logs why, keeps
    // what was there and returns false.
    bool LoadFile(const std::string& path);
    // Loads from text (tests); `origin` names it in messages.
    bool LoadText(std::string_view text, const std::string& origin);
    void Clear();

    bool Has(std::string_view key) const;
    std::string String(std::string_view key, const std::string& fallback = "") const;
    int64_t Int(std::string_view key, int64_t fallback = 0) const;
    double Number(std::string_view key, double fallback = 0.0) const;
    bool Bool(std::string_view key, bool fallback = false) const;
    const std::string& Origin() const { return origin_; }

private:
    // "a.b.c" walks nested objects.
    const nlohmann::json* Find(std::string_view key) const;
    void ReportMissing(std::string_view key, const char* expected) const;

    nlohmann::json root_ = nlohmann::json::object();
    std::string origin_ = "(no settings file)";
};

}  // namespace rt
