#pragma once
// One run of the art generator: reads every description, then draws each picture and writes it as
// PNG under the output folder ("Textures/UI/Coin" -> OUT/Textures/UI/Coin.png), then the stamp
// file that tells the build the art is up to date (one line per picture). Every description is
// read and checked before anything is drawn, so a bad one stops the run without touching the
// pictures already there; the stamp is removed on any failure, so the next build tries again.
// A picture the previous run wrote (its stamp says which) and no description names any more is
// deleted after a successful run.
#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

class ArtGenerator {
public:
    struct Options {
        std::vector<std::filesystem::path> descriptions;
        std::filesystem::path outputFolder;
        std::filesystem::path stampFile;  // none when empty
    };

    // False with the reason in `why` (which file, which picture, which field).
    static bool Run(const Options& options, std::string& why, int* imagesWritten = nullptr);
};

}  // namespace artgen
