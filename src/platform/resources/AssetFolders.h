#pragma once
// Where the game's assets are: the folder of the hand-made assets and the folder of the art and
// sounds drawn at build time. Found from the program's own location, never from the working
// folder, so the game starts the same from wherever it is launched:
//   installed   PREFIX/bin/road-trot (or PREFIX/games/road-trot, as a Debian package has it),
//               with PREFIX/share/road-trot/assets and .../generated
//               (the layout `cmake --install` makes, under whatever prefix it was moved to);
//   built       the program in its build folder, which holds generated-assets: the build's
//               generated folder and the source tree's assets;
//   elsewhere   the install prefix the game was built for.
#include <filesystem>
#include <optional>
#include <string>

namespace rt {

struct AssetFolders {
    std::filesystem::path assets;
    std::filesystem::path generated;
};

// The folders for a program at executable; nullopt, with the places looked at in why, when
// none has the game's settings.json.
std::optional<AssetFolders> FindAssetFolders(const std::filesystem::path& executable, std::string* why);

// The running program's own file (/proc/self/exe), or an empty path when the system cannot say.
std::filesystem::path RunningExecutable();

}  // namespace rt
