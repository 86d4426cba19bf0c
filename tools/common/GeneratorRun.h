#pragma once
// What the build-time generators (art, sound) share: the command line
//   TOOL --out FOLDER [--stamp FILE] DESCRIPTION.json...
// and the stamp file that tells the build the output is up to date.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace generator {

struct Options {
    std::vector<std::filesystem::path> descriptions;
    std::filesystem::path outputFolder;
    std::filesystem::path stampFile;  // none when empty
};

// Writes the stamp whole (an empty path writes none); false with the reason in `why`.
inline bool WriteStamp(const std::filesystem::path& stampFile, const std::string& text, std::string& why) {
    if (stampFile.empty()) return true;
    std::error_code error;
    std::filesystem::create_directories(stampFile.parent_path(), error);
    std::ofstream out(stampFile, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::filesystem::remove(stampFile, error);
        why = "cannot write the stamp file \"" + stampFile.string() + "\"";
        return false;
    }
    return true;
}

// main() of a generator: parses the command line and runs `run`. Exits with 0 when it
// succeeded, 1 when it failed (the reason on stderr), 2 for a wrong command line.
inline int Main(int argc, char** argv, std::string_view tool,
                const std::function<bool(const Options&, std::string&)>& run) {
    const std::string usage =
        "usage: " + std::string(tool) + " --out FOLDER [--stamp FILE] DESCRIPTION.json...";
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if ((arg == "--out" || arg == "--stamp") && i + 1 < argc) {
            (arg == "--out" ? options.outputFolder : options.stampFile) = argv[++i];
        } else if (arg == "--help") {
            rt::Log::Info(usage);
            return 0;
        } else if (arg.starts_with("--")) {
            rt::Log::Error(std::string(tool) + ": unknown option \"" + std::string(arg) + "\"; " + usage);
            return 2;
        } else {
            options.descriptions.emplace_back(arg);
        }
    }
    if (options.outputFolder.empty() || options.descriptions.empty()) {
        rt::Log::Error(std::string(tool) + ": " + usage);
        return 2;
    }
    std::string why;
    if (!run(options, why)) {
        rt::Log::Error(std::string(tool) + ": " + why);
        return 1;
    }
    return 0;
}

}  // namespace generator
