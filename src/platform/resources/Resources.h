#pragma once
// Game resources by path: templates, scenes, textures, sounds and text assets, looked up under a
// list of asset roots (the source "assets/" folder, then the folder in the build tree that the
// asset tools fill).
//
// A resource path is relative to the roots and uses "/" between folders: "Prefabs/TD/Car/Lv3",
// "Textures/Character/Pattern00", "Data/Stage/Lv1/Condition/007". A path that is empty, starts
// with "/", has a ".." part, or contains a backslash or a NUL is refused with an error line and
// never opened, so a name that came from a data file cannot reach outside the roots.
//
// Extensions. The game names most resources without one. A path is looked up in each root in
// order; in one root, the path as written is taken if it names a file, else the path plus each
// extension of the kind asked for, in this order:
//   JSON (templates, scenes)   .json .txt
//   text                       .txt .json
//   textures                   .png
//   audio                      .ogg .wav
// The first root that has a match wins, so the source folder shadows generated assets of the
// same name. Folder listings (ListFolder) follow the same order and rule.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rt {

class Resources {
public:
    using Extensions = std::span<const std::string_view>;
    static const std::string_view kJsonExtensions[2];
    static const std::string_view kTextExtensions[2];
    static const std::string_view kTextureExtensions[1];
    static const std::string_view kAudioExtensions[2];
    // Every extension above, for questions about any kind (Exists).
    static const std::string_view kAnyExtensions[5];

    Resources() = default;
    explicit Resources(std::vector<std::filesystem::path> roots);

    // The game's assets folder, then its generated art and sounds: found from the program's own
    // location (platform/resources/AssetFolders.h), once.
    static std::vector<std::filesystem::path> DefaultRoots();

    // Replacing the roots forgets every cached document.
    void SetRoots(std::vector<std::filesystem::path> roots);
    void AddRoot(std::filesystem::path root);
    const std::vector<std::filesystem::path>& Roots() const { return roots_; }

    // Checks a path against the rules above; `why` says what is wrong. Logs nothing.
    static bool IsValidPath(std::string_view path, std::string* why = nullptr);

    // The file a path names, or an empty path when it is refused (logged) or missing (not logged).
    std::filesystem::path ResolvePath(std::string_view path, Extensions extensions = kAnyExtensions) const;
    // Whether a resource exists (a refused path is logged and does not).
    bool Exists(std::string_view path, Extensions extensions = kAnyExtensions) const;

    // Whole file contents. On failure `out` is left empty, the reason is logged, and false returned.
    bool LoadText(std::string_view path, std::string& out) const;
    bool LoadBytes(std::string_view path, std::vector<unsigned char>& out,
                   Extensions extensions = kAnyExtensions) const;

    // A JSON document, parsed once and shared by every caller until the cache is cleared.
    // Comments ("//" and "/* */") are allowed, since scenes are written by hand.
    // Null on failure (missing, unreadable or malformed), with the reason logged.
    std::shared_ptr<const nlohmann::json> LoadJson(std::string_view path);
    // The file a cached or loadable JSON resource came from (for messages).
    std::filesystem::path ResolveJsonPath(std::string_view path) const;
    void ClearCache() { jsonCache_.clear(); }

    // Resource paths (folder + "/" + file name without extension) of the files with one of the
    // extensions in a folder of any root, in byte order of the names, each name once (the first
    // root's file wins). With `recursive`, sub-folders are listed too ("Lv1/Car A").
    std::vector<std::string> ListFolder(std::string_view folder, Extensions extensions,
                                        bool recursive = false) const;

    // The path as it may be shown in a log line (control characters escaped).
    static std::string Printable(std::string_view path);

private:
    bool Check(std::string_view path) const;
    std::filesystem::path Find(std::string_view path, Extensions extensions) const;
    std::string TriedMessage(std::string_view path, Extensions extensions) const;
    // No asset of the game comes near this; a larger file is refused with its name.
    static constexpr std::size_t MaxFileBytes = 64 * 1024 * 1024;
    static bool ReadFile(const std::filesystem::path& file, std::string& out, std::string& why);

    std::vector<std::filesystem::path> roots_;
    std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> jsonCache_;
};

}  // namespace rt
