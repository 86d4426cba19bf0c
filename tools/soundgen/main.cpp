// soundgen: synthesises the game's sound effects and music from the descriptions in assets/Audio/
// at build time.
//   soundgen --out FOLDER [--stamp FILE] DESCRIPTION.json...
// Exits with 0 when every clip is written, 1 when a description or a write failed (the reason is
// on stderr), 2 for a wrong command line.
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "soundgen/SoundGenerator.h"

namespace {
constexpr const char* kUsage = "usage: soundgen --out FOLDER [--stamp FILE] DESCRIPTION.json...";
}

int main(int argc, char** argv) {
    soundgen::SoundGenerator::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if ((arg == "--out" || arg == "--stamp") && i + 1 < argc) {
            (arg == "--out" ? options.outputFolder : options.stampFile) = argv[++i];
        } else if (arg == "--help") {
            rt::Log::Info(kUsage);
            return 0;
        } else if (arg.starts_with("--")) {
            rt::Log::Error("soundgen: unknown option \"" + std::string(arg) + "\"; " + kUsage);
            return 2;
        } else {
            options.descriptions.emplace_back(arg);
        }
    }
    if (options.outputFolder.empty() || options.descriptions.empty()) {
        rt::Log::Error(std::string("soundgen: ") + kUsage);
        return 2;
    }
    std::string why;
    if (!soundgen::SoundGenerator::Run(options, why)) {
        rt::Log::Error("soundgen: " + why);
        return 1;
    }
    return 0;
}
