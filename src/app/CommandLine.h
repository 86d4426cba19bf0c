#pragma once
// The command line of road-trot.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bot/BotMode.h"

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool drive = false;
    bool printSave = false;
    bool demo = false;        // the renderer's demo scene instead of the game
    bool fullscreen = false;  // start fullscreen (F11 switches)
    int windowWidth = 540;    // window size in points
    int windowHeight = 960;
    std::string dataDir;       // empty: the XDG data directory
    std::string cloudDir;      // empty: the local cloud shared by every profile of this user
    std::string settingsFile;  // empty: assets/settings.json
    // The SDL audio driver to play through ("pulseaudio", "alsa", "disk", "dummy"); empty: the
    // platform's choice in the window, no sound headless.
    std::string audioDriver;
    std::string playerName;  // --name NAME; empty: the profile's own
    std::string language;    // --lang CODE; empty: the remembered one, else the desktop's
    std::string serverUrl;   // --server URL: play online there; empty: as the settings say
    std::string linkCode;    // --link CODE: join the player who showed it
    std::optional<uint64_t> seed;
    // The built-in autoplayer: how many runs of which mode, and where its report goes (empty:
    // nowhere, "-": standard output).
    bool bot = false;
    int botRuns = 1;
    BotMode botMode = BotMode::Endless;
    int botStageLevel = 0;  // --mode stage:L-N; 0: the next stage not cleared yet
    int botStageNum = 0;
    std::string reportFile;
    // --record FILE: the run's input and checks go to FILE; --replay FILE: plays FILE back.
    std::string recordFile;
    std::string replayFile;
    // --clock DATE: the game's calendar starts at DATE (local time, in ticks) and moves with the
    // game's own time; empty: the machine's clock.
    std::optional<int64_t> clockStartTicks;
};

// Whether this launch seeds the game's random source afresh: a player's game without --seed, so
// that each launch draws anew (which ad network comes first, the offers at home). Without
// --seed, automation (--headless, --drive, --bot, --demo) starts from the same fixed seed every
// time, so a script or a bot run plays the same again.
bool DrawsFreshSeed(const CommandLine& options);

// Parses argv; on a bad option returns false with a message for the player in `error`.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);
const char* UsageText();

// "540x960": whole numbers of points, each side kMinWindowSide to kMaxWindowSide.
// --runs N: kMinBotRuns to kMaxBotRuns.
constexpr int kMinBotRuns = 1;
constexpr int kMaxBotRuns = 100000;

constexpr int kMinWindowSide = 100;
constexpr int kMaxWindowSide = 16384;
bool ParseWindowSize(const std::string& text, int& width, int& height);
