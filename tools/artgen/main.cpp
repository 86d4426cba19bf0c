// artgen: draws the game's 2D art from the descriptions in assets/Art/ at build time.
//   artgen --out FOLDER [--stamp FILE] DESCRIPTION.json...
// Exits with 0 when every picture is written, 1 when a description or a write failed (the
// reason is on stderr), 2 for a wrong command line.
#include <string>
#include <string_view>

#include "artgen/ArtGenerator.h"
#include "platform/core/Log.h"

namespace {
constexpr const char* kUsage = "usage: artgen --out FOLDER [--stamp FILE] DESCRIPTION.json...";
}

int main(int argc, char** argv) {
    artgen::ArtGenerator::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if ((arg == "--out" || arg == "--stamp") && i + 1 < argc) {
            (arg == "--out" ? options.outputFolder : options.stampFile) = argv[++i];
        } else if (arg == "--help") {
            rt::Log::Info(kUsage);
            return 0;
        } else if (arg.starts_with("--")) {
            rt::Log::Error("artgen: unknown option \"" + std::string(arg) + "\"; " + kUsage);
            return 2;
        } else {
            options.descriptions.emplace_back(arg);
        }
    }
    if (options.outputFolder.empty() || options.descriptions.empty()) {
        rt::Log::Error(std::string("artgen: ") + kUsage);
        return 2;
    }
    std::string why;
    if (!artgen::ArtGenerator::Run(options, why)) {
        rt::Log::Error("artgen: " + why);
        return 1;
    }
    return 0;
}
