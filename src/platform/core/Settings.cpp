/*
 * Keeps one parsed JSON tree and answers typed lookups by dotted key. LoadFile hands its text to
 * LoadText, which swaps in the new tree and its origin name only after the text has parsed to an
 * object, so a failed load leaves the earlier values in force. The typed readers go through Find,
 * and log and return the fallback when the key is absent or holds another type.
 */
#include "platform/core/Settings.h"

#include "platform/core/Log.h"
#include "platform/core/ReadWholeFile.h"

namespace rt {

Settings& Settings::Current() {
    static Settings settings;
    return settings;
}

bool Settings::LoadFile(const std::string& path) {
    std::string text;
    std::string why;
    if (!ReadWholeFile(path, MaxFileBytes, text, why)) {
        Log::Error("settings: cannot read \"" + path + "\": " + why);
        return false;
    }
    return LoadText(text, path);
}

bool Settings::LoadText(std::string_view text, const std::string& origin) {
    // With exceptions off, bad text comes back as a discarded value, so that has to be checked
    // before anything else.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        Log::Error("settings: \"" + origin + "\" is not valid JSON");
        return false;
    }
    if (!parsed.is_object()) {
        Log::Error("settings: \"" + origin + "\" must hold a JSON object at the top");
        return false;
    }
    root_ = std::move(parsed);
    origin_ = origin;
    return true;
}

void Settings::Clear() {
    root_ = nlohmann::json::object();
    origin_ = "(no settings file)";
}

// For "a.b" the first pass finds "a" in the root and the second finds "b" inside it. The pointer
// leads into root_, so it must not be kept across a load or Clear.
const nlohmann::json* Settings::Find(std::string_view key) const {
    const nlohmann::json* node = &root_;
    while (true) {
        const size_t dot = key.find('.');
        const std::string part(key.substr(0, dot));
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        if (dot == std::string_view::npos) return node;
        key.remove_prefix(dot + 1);
    }
}

void Settings::ReportMissing(std::string_view key, const char* expected) const {
    Log::Error("settings: \"" + origin_ + "\" has no " + expected + " at key \"" + std::string(key) + "\"");
}

// Logs nothing, and a key holding JSON null counts as present.
bool Settings::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

std::string Settings::String(std::string_view key, const std::string& fallback) const {
    const auto* value = Find(key);
    if (value && value->is_string()) return value->get<std::string>();
    ReportMissing(key, "string");
    return fallback;
}

int64_t Settings::Int(std::string_view key, int64_t fallback) const {
    const auto* value = Find(key);
    // A value written 3.0 is a float to the parser and gives the fallback here.
    if (value && value->is_number_integer()) return value->get<int64_t>();
    ReportMissing(key, "integer");
    return fallback;
}

double Settings::Number(std::string_view key, double fallback) const {
    const auto* value = Find(key);
    if (value && value->is_number()) return value->get<double>();
    ReportMissing(key, "number");
    return fallback;
}

bool Settings::Bool(std::string_view key, bool fallback) const {
    const auto* value = Find(key);
    if (value && value->is_boolean()) return value->get<bool>();
    ReportMissing(key, "boolean");
    return fallback;
}

}  // namespace rt
