// soundgen: synthesises the game's sound effects and music from the descriptions in assets/Audio/
// at build time.
//   soundgen --out FOLDER [--stamp FILE] DESCRIPTION.json...
#include "common/GeneratorRun.h"
#include "soundgen/SoundGenerator.h"

int main(int argc, char** argv) {
    return generator::Main(argc, argv, "soundgen", [](const generator::Options& options, std::string& why) {
        return soundgen::SoundGenerator::Run({options.descriptions, options.outputFolder, options.stampFile},
                                             why);
    });
}
