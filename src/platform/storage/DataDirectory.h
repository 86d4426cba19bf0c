#pragma once
// Where the player's files live: "--data-dir DIR" when given, otherwise
// "$XDG_DATA_HOME/road-trot", or "~/.local/share/road-trot" when XDG_DATA_HOME is unset or not an
// absolute path (as the XDG base directory rules say).
#include <string>
#include <string_view>

namespace rt {

class DataDirectory {
public:
    static constexpr const char* FolderName = "road-trot";
    // The shared local "cloud" of every profile of this user: beside the default data directory,
    // so that profiles chosen with --data-dir still meet there.
    static constexpr const char* CloudFolderName = "road-trot-cloud";

    // The default data directory of this user.
    static std::string Default();
    // The default directory of the local cloud store.
    static std::string DefaultCloud();
    // `overrideDir` when not empty, else Default().
    static std::string Resolve(std::string_view overrideDir);
    // Creates the directory (and its parents) when missing, readable by the user only. Logs and
    // returns false when it cannot be made or is not a directory.
    static bool Ensure(const std::string& directory);
    // `directory` + "/" + `fileName`.
    static std::string Join(std::string_view directory, std::string_view fileName);
};

}  // namespace rt
