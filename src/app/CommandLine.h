#pragma once
// The command line of road-trot.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool drive = false;
    bool printSave = false;
    std::string dataDir;       // empty: the XDG data directory
    std::string settingsFile;  // empty: assets/settings.json
    std::optional<uint64_t> seed;
};

// Parses argv; on a bad option returns false with a message for the player in `error`.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);
const char* UsageText();
