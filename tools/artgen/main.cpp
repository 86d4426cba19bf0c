// artgen: draws the game's 2D art from the descriptions in assets/Art/ at build time.
//   artgen --out FOLDER [--stamp FILE] DESCRIPTION.json...
#include "artgen/ArtGenerator.h"
#include "common/GeneratorRun.h"

int main(int argc, char** argv) {
    return generator::Main(argc, argv, "artgen", [](const generator::Options& options, std::string& why) {
        return artgen::ArtGenerator::Run({options.descriptions, options.outputFolder, options.stampFile},
                                         why);
    });
}
