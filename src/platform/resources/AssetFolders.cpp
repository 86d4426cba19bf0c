/*
 * Builds an ordered list of candidate folder pairs from the executable's location and the build's
 * defines, and takes the first whose assets folder holds settings.json.
 */
#include "platform/resources/AssetFolders.h"

#include <system_error>
#include <vector>

namespace rt {

namespace fs = std::filesystem;

namespace {
bool HasSettings(const fs::path& assets) {
    std::error_code error;
    // With an error_code, a missing or unreadable path gives false instead of an exception.
    return fs::is_regular_file(assets / "settings.json", error);
}

bool IsFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}
}  // namespace

std::optional<AssetFolders> FindAssetFolders(const fs::path& executable, std::string* why) {
    std::vector<AssetFolders> candidates;
    if (!executable.empty()) {
        const fs::path folder = executable.parent_path();
        // For /usr/bin/road-trot, folder is /usr/bin and share becomes /usr/share/road-trot.
        const fs::path share = folder.parent_path() / "share" / "road-trot";
        candidates.push_back({share / "assets", share / "generated"});
#if defined(RT_SOURCE_ASSETS) && defined(RT_GENERATED_ASSETS)
        // A program of the build tree (the game, the tests, the tools) lives beside the build's
        // generated folder.
        if (IsFolder(folder / "generated-assets"))
            candidates.push_back({RT_SOURCE_ASSETS, RT_GENERATED_ASSETS});
#endif
    }
#ifdef RT_INSTALL_DATA_DIR
    candidates.push_back(
        {fs::path(RT_INSTALL_DATA_DIR) / "assets", fs::path(RT_INSTALL_DATA_DIR) / "generated"});
#endif
    std::string looked;
    for (const AssetFolders& candidate : candidates) {
        // Order decides: an installed layout beside the program wins over the build tree, and both
        // win over the built-in install folder.
        if (HasSettings(candidate.assets)) return candidate;
        if (!looked.empty()) looked += ", ";
        looked.append("\"").append(candidate.assets.string()).append("\"");
    }
    if (why) {
        *why = "the game's assets (settings.json) are in none of the folders it looks in";
        // Each rejected candidate adds its quoted path, so an empty text means there was no
        // candidate at all: no executable path and no install folder built in.
        if (looked.empty()) {
            *why += " (it could not tell where it runs from)";
        } else {
            why->append(": ").append(looked);
        }
    }
    return std::nullopt;
}

fs::path RunningExecutable() {
    std::error_code error;
    fs::path path = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : path;
}

}  // namespace rt
