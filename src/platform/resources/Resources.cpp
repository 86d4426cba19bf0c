/*
 * Turns resource names into files under an ordered list of roots and hands back text, bytes,
 * shared JSON documents or folder listings. A request first passes the path check, then the search
 * through the roots, then the size-limited read; a failure on the way is logged and returned as an
 * empty result or false. Only parsed JSON is cached, under the file that was found, so the search
 * still runs on each load. Changing the list of roots and clearing that cache therefore belong
 * together, except when a root is only appended.
 */
#include "platform/resources/Resources.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/ReadWholeFile.h"
#include "platform/resources/AssetFolders.h"

namespace rt {

namespace fs = std::filesystem;

// The order within each list matters: Find tries the extensions from left to right and stops at
// the first file.
const std::string_view Resources::kJsonExtensions[2] = {".json", ".txt"};
const std::string_view Resources::kTextExtensions[2] = {".txt", ".json"};
const std::string_view Resources::kTextureExtensions[1] = {".png"};
const std::string_view Resources::kAudioExtensions[2] = {".ogg", ".wav"};
const std::string_view Resources::kAnyExtensions[5] = {".json", ".txt", ".png", ".ogg", ".wav"};

namespace {
bool IsFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::string JoinExtensions(Resources::Extensions extensions) {
    std::string text;
    for (std::string_view extension : extensions) {
        if (!text.empty()) text += ", ";
        text += extension;
    }
    return text;
}
}  // namespace

Resources::Resources(std::vector<fs::path> roots) : roots_(std::move(roots)) {}

std::vector<fs::path> Resources::DefaultRoots() {
    // The static runs the search once, on the first call, so its error is logged at most once;
    // callers get their own copy of the list.
    static const std::vector<fs::path> roots = [] {
        std::string why;
        if (const std::optional<AssetFolders> found = FindAssetFolders(RunningExecutable(), &why))
            return std::vector<fs::path>{found->assets, found->generated};
        Log::Error(why);
        // With no folder found, the build's own paths are used as they are, unchecked. Without
        // those defines the list is empty, and lookups then report that no root is set.
        std::vector<fs::path> built;
#ifdef RT_SOURCE_ASSETS
        built.emplace_back(RT_SOURCE_ASSETS);
#endif
#ifdef RT_GENERATED_ASSETS
        built.emplace_back(RT_GENERATED_ASSETS);
#endif
        return built;
    }();
    return roots;
}

void Resources::SetRoots(std::vector<fs::path> roots) {
    roots_ = std::move(roots);
    jsonCache_.clear();
}

void Resources::AddRoot(fs::path root) {
    // The new root goes last, so it cannot shadow a file already found in an earlier root. The
    // JSON cache can stay, because its keys are full file paths and not resource names.
    roots_.push_back(std::move(root));
}

std::string Resources::Printable(std::string_view path) {
    std::string text;
    text.reserve(path.size());
    for (const char c : path) {
        // A plain char may be signed, which would make UTF-8 bytes negative and escape them as
        // control characters. As unsigned they pass through, while a newline (0x0a) becomes \x0a:
        // high digit 0, low digit a.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            static const char* const kHex = "0123456789abcdef";
            text += "\\x";
            text += kHex[byte >> 4];
            text += kHex[byte & 0xf];
        } else {
            text += c;
        }
    }
    return text;
}

bool Resources::IsValidPath(std::string_view path, std::string* why) {
    auto refuse = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (path.empty()) return refuse("it is empty");
    if (path.find('\0') != std::string_view::npos) return refuse("it contains a NUL character");
    if (path.find('\\') != std::string_view::npos)
        return refuse("it contains a backslash (folders are separated by \"/\")");
    // Joining a root with an absolute path discards the root, so such a path would name a file
    // anywhere on the disk.
    if (path.front() == '/') return refuse("it is absolute (resource paths are relative to the asset roots)");
    std::string_view rest = path;
    // Compares whole parts, so "a..b" is accepted. "a/../b" first gives "a", then rest is "../b"
    // and its first part ".." is refused. For the last part slash is npos, and substr takes all
    // that remains.
    while (true) {
        const std::size_t slash = rest.find('/');
        if (rest.substr(0, slash) == "..") return refuse("a \"..\" part would leave the asset roots");
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    return true;
}

// Find does no checking of its own, so the public lookups and loads call this before they touch
// the file system.
bool Resources::Check(std::string_view path) const {
    std::string why;
    if (IsValidPath(path, &why)) return true;
    Log::Error("resource path \"" + Printable(path) + "\" refused: " + why);
    return false;
}

fs::path Resources::Find(std::string_view path, Extensions extensions) const {
    const std::string name(path);
    // Roots are the outer loop, so a root is tried with each extension before the next one is
    // looked at: "Car.json" in the first root beats a file named exactly "Car" in the second.
    for (const fs::path& root : roots_) {
        const fs::path exact = root / name;
        if (IsFile(exact)) return exact;
        for (std::string_view extension : extensions) {
            // The extension is appended to the name, not swapped in, so "Lv1.5" becomes
            // "Lv1.5.json" and keeps its ".5".
            fs::path withExtension = root / (name + std::string(extension));
            if (IsFile(withExtension)) return withExtension;
        }
    }
    return {};
}

// For a missing "Car" looked up as JSON with one root, the text reads: resource "Car" not found
// (as written or with .json, .txt) in the asset root "...".
std::string Resources::TriedMessage(std::string_view path, Extensions extensions) const {
    std::string text = "resource \"" + Printable(path) + "\" not found (as written";
    if (!extensions.empty()) text += " or with " + JoinExtensions(extensions);
    text += ") in ";
    if (roots_.empty()) return text + "any asset root: none is set";
    text += roots_.size() == 1 ? "the asset root " : "the asset roots ";
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        if (i > 0) text += ", ";
        text.append("\"").append(roots_[i].string()).append("\"");
    }
    return text;
}

fs::path Resources::ResolvePath(std::string_view path, Extensions extensions) const {
    if (!Check(path)) return {};
    return Find(path, extensions);
}

bool Resources::Exists(std::string_view path, Extensions extensions) const {
    return !ResolvePath(path, extensions).empty();
}

bool Resources::ReadFile(const fs::path& file, std::string& out, std::string& why) {
    return ReadWholeFile(file.string(), MaxFileBytes, out, why);
}

bool Resources::LoadText(std::string_view path, std::string& out) const {
    // Cleared before the checks, so a refused or missing path does not leave the caller with an
    // earlier file's text.
    out.clear();
    if (!Check(path)) return false;
    const fs::path file = Find(path, kTextExtensions);
    if (file.empty()) {
        Log::Error(TriedMessage(path, kTextExtensions));
        return false;
    }
    std::string why;
    if (!ReadFile(file, out, why)) {
        Log::Error("resource \"" + Printable(path) + "\" (" + file.string() + ") cannot be read: " + why);
        return false;
    }
    return true;
}

bool Resources::LoadBytes(std::string_view path, std::vector<unsigned char>& out,
                          Extensions extensions) const {
    out.clear();
    if (!Check(path)) return false;
    const fs::path file = Find(path, extensions);
    if (file.empty()) {
        Log::Error(TriedMessage(path, extensions));
        return false;
    }
    std::string text, why;
    if (!ReadFile(file, text, why)) {
        Log::Error("resource \"" + Printable(path) + "\" (" + file.string() + ") cannot be read: " + why);
        return false;
    }
    // Copied by length, so zero bytes inside a binary file survive the trip through the string.
    out.assign(text.begin(), text.end());
    return true;
}

fs::path Resources::ResolveJsonPath(std::string_view path) const {
    return ResolvePath(path, kJsonExtensions);
}

std::shared_ptr<const nlohmann::json> Resources::LoadJson(std::string_view path) {
    if (!Check(path)) return nullptr;
    const fs::path file = Find(path, kJsonExtensions);
    if (file.empty()) {
        Log::Error(TriedMessage(path, kJsonExtensions));
        return nullptr;
    }
    // Keyed by the file found, so "Car" and "Car.json" share one document when both lead to the
    // same file. Failures are not stored, and a later call tries the file again.
    const std::string key = file.string();
    if (auto cached = jsonCache_.find(key); cached != jsonCache_.end()) return cached->second;

    std::string text, why;
    if (!ReadFile(file, text, why)) {
        Log::Error("resource \"" + Printable(path) + "\" (" + key + ") cannot be read: " + why);
        return nullptr;
    }
    nlohmann::json document;
    try {
        // Exceptions on: even with them off the parser throws for a number too large for a double.
        document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::exception& error) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." without the tag.
        std::string_view what = error.what();
        if (const std::size_t tag = what.find("] "); tag != std::string_view::npos)
            what.remove_prefix(tag + 2);
        Log::Error("resource \"" + Printable(path) + "\" (" + key +
                   "): malformed JSON: " + std::string(what));
        return nullptr;
    }
    // The document is const because its callers share it. Clearing the cache drops only the
    // cache's reference, so a caller still holding the pointer keeps a valid document.
    auto shared = std::make_shared<const nlohmann::json>(std::move(document));
    jsonCache_.emplace(key, shared);
    return shared;
}

std::vector<std::string> Resources::ListFolder(std::string_view folder, Extensions extensions,
                                               bool recursive) const {
    std::vector<std::string> result;
    if (!Check(folder)) return result;
    std::string prefix(folder);
    // "Data/Stage//" becomes "Data/Stage", so results get exactly one slash before the name. The
    // check has already refused a leading "/", so the prefix cannot shrink to nothing.
    while (!prefix.empty() && prefix.back() == '/')
        prefix.pop_back();

    // Relative names without extension; the set keeps byte order and each name once.
    std::set<std::string> names;
    auto consider = [&](const fs::path& file, const fs::path& base) {
        // This error is separate from the one that steers the loops below, so one unreadable entry
        // is skipped without ending the listing.
        std::error_code error;
        if (!fs::is_regular_file(file, error)) return;
        const std::string extension = file.extension().string();
        if (std::find(extensions.begin(), extensions.end(), extension) == extensions.end()) return;
        // With base "assets/Data", the file "assets/Data/Lv1/Car A.json" gives "Lv1/Car A". Only
        // the last extension goes, so "a.b.json" is listed as "a.b".
        fs::path relative = file.lexically_relative(base);
        relative.replace_extension();
        names.insert(relative.generic_string());
    };
    for (const fs::path& root : roots_) {
        const fs::path base = root / prefix;
        std::error_code error;
        // A folder need not exist in each root, so a root without it is passed over with no
        // warning.
        if (!fs::is_directory(base, error)) continue;
        if (recursive) {
            for (fs::recursive_directory_iterator it(base, error), end; !error && it != end;
                 it.increment(error))
                consider(it->path(), base);
        } else {
            for (fs::directory_iterator it(base, error), end; !error && it != end; it.increment(error))
                consider(it->path(), base);
        }
        // An error ends the listing of this root only: names gathered so far are kept and the next
        // root is still read.
        if (error)
            Log::Warning("resource folder \"" + base.string() + "\" cannot be listed: " + error.message());
    }
    result.reserve(names.size());
    for (const std::string& name : names)
        result.push_back(prefix + "/" + name);
    return result;
}

}  // namespace rt
