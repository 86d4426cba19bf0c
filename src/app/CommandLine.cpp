/*
 * Turns the program's arguments into a CommandLine, or into one error message for the player.
 * ParseCommandLine walks the arguments once, storing each value and checking its form on the spot,
 * and only then checks which options go together, so their order on the command line does not
 * matter. The first problem ends the parse with false, and the output may then be partly filled.
 * The number helpers write their results only on success.
 */
#include "app/CommandLine.h"

#include <charconv>

#include "platform/loop/GameTimeLocalClock.h"

// The limits and defaults in this text are typed by hand, while the parser uses constants such as
// kMinBotRuns and kMaxBotRuns. Whoever changes a constant or adds an option has to change the text
// too.
const char* UsageText() {
    return "Usage: road-trot [options]\n"
           "A cube rolls across a nine-lane road between cars: hold the right half to run,\n"
           "the left half to brake.\n"
           "\n"
           "Options:\n"
           "  --data-dir DIR     keep the save data in DIR (default: $XDG_DATA_HOME/road-trot,\n"
           "                     or ~/.local/share/road-trot); one copy of the game runs per folder\n"
           "  --cloud-dir DIR    keep the local cloud copy in DIR (default: road-trot-cloud beside\n"
           "                     the default data directory, shared by every --data-dir profile)\n"
           "  --name NAME        show NAME for this profile's player on the leaderboards (kept;\n"
           "                     default: a friendly name made at the profile's first start)\n"
           "  --settings FILE    read the settings from FILE instead of assets/settings.json\n"
           "  --server URL       play online against road-trot-server at URL (sets services.backend\n"
           "                     to server and services.serverUrl to URL for this launch)\n"
           "  --link CODE        join this device to the player who showed CODE on another machine\n"
           "  --lang CODE        show the game in this language (en, fr, de, es, pt-BR, ru); the\n"
           "                     choice is remembered (default: the last one, else the desktop's)\n"
           "  --audio DRIVER     play sound through this SDL audio driver (pulseaudio, alsa, disk,\n"
           "                     dummy); headless runs are silent without it and follow its clock\n"
           "                     with it\n"
           "  --headless         run without a window (fixed 1/60 s frames, as fast as possible)\n"
           "  --drive            read driver commands on stdin, answer JSON lines on stdout\n"
           "                     (frames N, wait SECONDS, get NAME..., shot FILE.png, quit)\n"
           "  --seed N           seed the game's random source (and the bot's); without it a\n"
           "                     game in the window draws a new seed each launch (in the log),\n"
           "                     --headless, --drive and --bot start from the same one\n"
           "  --bot              let the built-in player play (in the window, or as fast as frames\n"
           "                     go with --headless)\n"
           "  --runs N           the bot plays N runs (1 to 100000; default 1)\n"
           "  --mode MODE        the bot plays endless (default), stage (the next stage not cleared)\n"
           "                     or stage:L-N (stage N of level L, e.g. stage:1-7)\n"
           "  --report FILE      write the bot's summary as JSON to FILE, or to standard output\n"
           "                     with --report -\n"
           "  --record FILE      write what is played (input, seed, checks of the game's state)\n"
           "                     to FILE, to replay later\n"
           "  --replay FILE      play a recording back (headless or in the window) on a fresh\n"
           "                     data folder, check that the game comes to the same state, and\n"
           "                     print the bot's report (to --report FILE, or standard output)\n"
           "  --window WxH       open the window W x H points large (default 540x960)\n"
           "  --fullscreen       start fullscreen (F11 switches in and out)\n"
           "  --demo             show the renderer's demo scene\n"
           "  --print-save       print every stored key and value as JSON and exit (reads the\n"
           "                     data folder without changing it, even while the game runs)\n"
           "  --clock DATE       the game's calendar starts at DATE (local time: 2027-01-02 or\n"
           "                     2027-01-02T09:30[:15]) and runs with the game's time, so headless\n"
           "                     runs pass days as fast as frames go (default: the machine's clock)\n"
           "  --version          print the version and exit\n"
           "  --help             print this text and exit\n";
}

// Splits at the first lowercase x and needs a whole number on each side: "540x960" gives 540 and
// 960. "540x960x2" is refused because the height stops at the second x, before the end of the
// text. On false, width and height keep their old values.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars skips no spaces and reports a number too large for int as an error. Comparing the
    // end pointers catches what it leaves unread, as in "540pxx960", where the width stops at the
    // p.
    auto [wEnd, wError] = std::from_chars(begin, begin + x, w);
    auto [hEnd, hError] = std::from_chars(begin + x + 1, end, h);
    if (wError != std::errc() || wEnd != begin + x || hError != std::errc() || hEnd != end) return false;
    if (w < kMinWindowSide || h < kMinWindowSide || w > kMaxWindowSide || h > kMaxWindowSide) return false;
    width = w;
    height = h;
    return true;
}

// True only for an ordinary game in the window. A replay is left out because it uses the
// recording's seed; --record makes no difference, so a recorded game in the window still draws a
// new one.
bool DrawsFreshSeed(const CommandLine& options) {
    return !options.seed && !options.headless && !options.drive && !options.bot && !options.demo &&
           options.replayFile.empty();
}

namespace {
// The whole text has to be the number: "12a" and "1.5" stop before the end and are refused, as are
// an empty text and a value too large for int. On false, runs is unchanged.
bool ParseRuns(const std::string& text, int& runs) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return false;
    if (value < kMinBotRuns || value > kMaxBotRuns) return false;
    runs = value;
    return true;
}
}  // namespace

// Expects the arguments without the program's name, since the first entry is already read as an
// option. When an option with a value is given twice, the later value wins.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    std::string botOnly;      // the first option given that only the bot takes
    std::string botRunsOnly;  // the same without --report, which a replay takes too
    for (size_t i = 0; i < args.size(); ++i) {
        // Bound to the option itself, so it still names the option in messages after value() has
        // moved i on.
        const std::string& arg = args[i];
        // Takes the next argument whatever it looks like, so "--name --bot" makes the name
        // "--bot". Moving i on keeps the loop from reading the value as an option: with "--seed 7"
        // at 0 and 1, i becomes 1 here and the loop goes on at 2. Call it once per value.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        // Only sets a flag; the parse goes on, so a bad option after --help still gives an error.
        if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--version") {
            out.version = true;
        } else if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--drive") {
            out.drive = true;
        } else if (arg == "--print-save") {
            out.printSave = true;
        } else if (arg == "--demo") {
            out.demo = true;
        } else if (arg == "--fullscreen") {
            out.fullscreen = true;
        } else if (arg == "--window") {
            std::string text;
            if (!value(text)) return false;
            if (!ParseWindowSize(text, out.windowWidth, out.windowHeight)) {
                error = "--window needs a size like 540x960 (each side " + std::to_string(kMinWindowSide) +
                        " to " + std::to_string(kMaxWindowSide) + "), not \"" + text + "\"";
                return false;
            }
        } else if (arg == "--data-dir" || arg == "--cloud-dir" || arg == "--settings") {
            // One branch serves three options; the reference picks the field, and the value is
            // written straight into it.
            std::string& into = arg == "--data-dir"    ? out.dataDir
                                : arg == "--cloud-dir" ? out.cloudDir
                                                       : out.settingsFile;
            if (!value(into)) return false;
            // An empty name would quietly mean the default profile (or the default settings).
            if (into.empty()) {
                error = arg + (arg == "--settings" ? " needs a file name" : " needs a folder name");
                return false;
            }
        } else if (arg == "--name") {
            if (!value(out.playerName)) return false;
            // Refuses an empty name and one of only spaces and tabs. Other names are kept as
            // typed, outer spaces included.
            if (out.playerName.find_first_not_of(" \t") == std::string::npos) {
                error = "--name needs a name to show on the leaderboards";
                return false;
            }
        } else if (arg == "--audio") {
            // Driver names are not checked here, nor are language codes below: whatever text
            // follows the option is stored.
            if (!value(out.audioDriver)) return false;
        } else if (arg == "--lang") {
            if (!value(out.language)) return false;
        } else if (arg == "--server") {
            if (!value(out.serverUrl)) return false;
            if (out.serverUrl.rfind("http://", 0) != 0 && out.serverUrl.rfind("https://", 0) != 0) {
                error = "--server needs an http:// or https:// address, such as http://127.0.0.1:8470";
                return false;
            }
        } else if (arg == "--link") {
            if (!value(out.linkCode)) return false;
            // At least one character other than a space or hyphen is needed. The code is stored as
            // typed, with its hyphen.
            if (out.linkCode.find_first_not_of(" -") == std::string::npos) {
                error = "--link needs the code shown on the other machine, such as K7QM-2XPD";
                return false;
            }
        } else if (arg == "--seed") {
            std::string text;
            if (!value(text)) return false;
            // Unsigned 64-bit, so seeds run from 0 to 18446744073709551615. from_chars takes no
            // minus sign for an unsigned type, and "-1" is refused like a number that is too
            // large.
            uint64_t seed = 0;
            auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (ec != std::errc() || ptr != text.data() + text.size()) {
                error = "--seed needs a whole number, not \"" + text + "\"";
                return false;
            }
            out.seed = seed;
        } else if (arg == "--record" || arg == "--replay") {
            std::string& into = arg == "--record" ? out.recordFile : out.replayFile;
            if (!value(into)) return false;
            if (into.empty()) {
                error = arg + " needs a file name";
                return false;
            }
        } else if (arg == "--bot") {
            out.bot = true;
        } else if (arg == "--runs") {
            std::string text;
            if (!value(text)) return false;
            if (!ParseRuns(text, out.botRuns)) {
                error = "--runs needs a whole number of runs from " + std::to_string(kMinBotRuns) + " to " +
                        std::to_string(kMaxBotRuns) + ", not \"" + text + "\"";
                return false;
            }
            // Only the first such option is remembered, so the message below names the one the
            // player typed first.
            if (botOnly.empty()) botOnly = arg;
            if (botRunsOnly.empty()) botRunsOnly = arg;
        } else if (arg == "--mode") {
            std::string text;
            if (!value(text)) return false;
            // Fills the mode and, through the two pointers, the level and stage that a text like
            // "stage:1-7" names.
            if (!ParseBotMode(text, out.botMode, &out.botStageLevel, &out.botStageNum)) {
                error = "--mode needs endless, stage or stage:LEVEL-STAGE (stage:1-7), not \"" + text + "\"";
                return false;
            }
            if (botOnly.empty()) botOnly = arg;
            if (botRunsOnly.empty()) botRunsOnly = arg;
        } else if (arg == "--report") {
            if (!value(out.reportFile)) return false;
            // A single hyphen is stored like a file name.
            if (out.reportFile.empty()) {
                error = "--report needs a file name, or - for standard output";
                return false;
            }
            // botRunsOnly is left alone here, which is what lets --report through with --replay in
            // the check after the loop.
            if (botOnly.empty()) botOnly = arg;
        } else if (arg == "--clock") {
            std::string text;
            if (!value(text)) return false;
            int64_t ticks = 0;
            if (!rt::GameTimeLocalClock::ParseLocalDate(text, ticks)) {
                error = "--clock needs a local date like 2027-01-02 or 2027-01-02T09:30[:15], not \"" + text +
                        "\"";
                return false;
            }
            // Set only from a date that parsed; the --replay check below tests this field to see
            // whether --clock was given.
            out.clockStartTicks = ticks;
        } else {
            error = "unknown option \"" + arg + "\" (see road-trot --help)";
            return false;
        }
    }
    // A replay writes the bot's report: --report goes with it too.
    const std::string& refused = out.replayFile.empty() ? botOnly : botRunsOnly;
    // With "--report out.json --replay run.rec" refused is botRunsOnly, which is empty, and the
    // parse goes on. Without --replay it is botOnly, "--report", and the player is told to add
    // --bot.
    if (!refused.empty() && !out.bot) {
        error = refused + " is for the bot: add --bot";
        return false;
    }
    if (out.bot && out.drive) {
        error =
            "--bot and --drive do not go together: the bot plays by itself, --drive reads commands on stdin";
        return false;
    }
    // --headless and --report are not refused, because a replay can run without a window and
    // writes a report.
    if (!out.replayFile.empty() && (out.bot || out.drive || out.demo)) {
        error = "--replay plays the recording by itself: leave out --bot, --drive and --demo";
        return false;
    }
    // The seed and the calendar below are part of what a replay has to reproduce; a different one
    // could lead the game to another state than the recording's checks expect.
    if (!out.replayFile.empty() && out.seed) {
        error = "--replay takes the seed the recording was made with: leave out --seed";
        return false;
    }
    if (!out.replayFile.empty() && out.clockStartTicks) {
        error = "--replay takes the calendar the recording was made with: leave out --clock";
        return false;
    }
    if (!out.recordFile.empty() && out.demo) {
        error = "--record records the game, not the demo scene: leave out --demo";
        return false;
    }
    // The demo scene has no game in it to play or record, so --bot is refused here as --record is
    // above. A replay with --demo has already been turned away.
    if (out.bot && out.demo) {
        error = "--bot plays the game, not the demo scene: leave out --demo";
        return false;
    }
    // Reached only when each option was known and the combination is allowed. Acting on flags such
    // as help, version and printSave is left to the caller.
    return true;
}
