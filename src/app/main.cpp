// road-trot: reads the command line, loads the settings, picks the backend and runs the loop.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DemoScene.h"
#include "app/ReplaySession.h"
#include "app/ReportFile.h"
#include "bot/Bot.h"
#include "bot/BotDriverCommands.h"
#include "data/SaveDataPrinter.h"
#include "flow/Game.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/driver/ClockDriverCommands.h"
#include "platform/driver/Driver.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/loop/Engine.h"
#include "platform/loop/GameTimeLocalClock.h"
#include "platform/render/ShotCommand.h"
#include "platform/resources/Resources.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlMessageBox.h"
#include "platform/services/DesktopMotionPreference.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/DataDirectoryLock.h"

namespace {

// An empty variable counts as unset, and one non-empty value is enough: SDL_VIDEODRIVER=dummy
// alone lets the windowed path go ahead with no display server.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return (x && *x) || (wayland && *wayland) || (driver && *driver);
}

// A line for the player on stderr, outside the log: its control bytes and broken UTF-8 (from a
// file name or an option) are shown escaped as the log shows them, never sent to the terminal.
void SayError(const std::string& text) {
    std::fprintf(stderr, "road-trot: %s\n", rt::Log::Escaped(text).c_str());
}

std::string DefaultSettingsPath() {
    const std::vector<std::filesystem::path> roots = rt::Resources::DefaultRoots();
    return roots.empty() ? std::string() : (roots.front() / "settings.json").string();
}

int Drive(rt::Engine& engine, Game* game, rt::GameTimeLocalClock* clock = nullptr) {
    rt::Driver driver(engine);
    rt::AddShotCommand(driver, engine);
    if (game) game->AddDriverCommands(driver);
    if (game) AddBotDriverCommands(driver, engine);
    if (clock) rt::AddClockCommands(driver, *clock);
    return driver.Run(std::cin, std::cout);
}

// --clock DATE: a calendar of the game's own, moving with its time (null: the machine's clock).
std::unique_ptr<rt::GameTimeLocalClock> ClockFrom(const CommandLine& options) {
    if (!options.clockStartTicks) return nullptr;
    return std::make_unique<rt::GameTimeLocalClock>(*options.clockStartTicks);
}

GameOptions GameOptionsFrom(const CommandLine& options) {
    GameOptions game;
    game.dataDir = options.dataDir;
    game.cloudDir = options.cloudDir;
    game.language = options.language;
    game.playerName = options.playerName;
    if (!options.serverUrl.empty()) {
        game.onlineBackend = "server";
        game.serverUrl = options.serverUrl;
    }
    game.linkCode = options.linkCode;
    game.useDesktopLocale = true;
    // A player's game in a window follows the desktop's motion preference; headless, driven and
    // bot runs (the tests among them) are the same on every machine.
    if (!options.headless && !options.drive && !options.bot)
        game.desktopReducedMotion = rt::DesktopAsksForReducedMotion();
    return game;
}

// The demo stands alone, on an engine of its own: the game's screens would cover it.
int RunDemo(std::unique_ptr<rt::Backend> backend, const CommandLine& options) {
    // Locals are destroyed in reverse order, so the engine has to be declared before the demo,
    // whose destructor still reaches into it.
    rt::Engine engine(std::move(backend));
    DemoScene demo = BuildDemoScene(engine);
    if (options.drive) return Drive(engine, nullptr);
    engine.Run();
    return 0;
}

// The bot's seed when the command line gives none: the same runs every time, like the game's.
constexpr uint64_t kDefaultBotSeed = 1;

// The bot plays through the driver, in-process; its report goes to a file (whole) or stdout.
int RunBot(Game& game, const CommandLine& options) {
    rt::Driver driver(game.GetEngine());
    game.AddDriverCommands(driver);
    BotOptions botOptions;
    botOptions.runs = options.botRuns;
    botOptions.seed = options.seed.value_or(kDefaultBotSeed);
    botOptions.mode = options.botMode;
    botOptions.stageLevel = options.botStageLevel;
    botOptions.stageNum = options.botStageNum;
    Bot bot(driver, game.GetEngine(), botOptions);

    std::string error;
    int code = 0;
    if (!bot.Run(error)) {
        SayError("the bot stopped: " + error + "; the report holds the " +
                 std::to_string(bot.Report().runs.size()) + " run(s) before");
        code = 1;
    }
    if (options.reportFile.empty()) return code;
    const std::string text = bot.Report().ToJson().dump() + "\n";
    if (options.reportFile == "-") {
        std::fputs(text.c_str(), stdout);
        std::fflush(stdout);
        return code;
    }
    if (!WriteReportFile(options.reportFile, text, error)) {
        SayError(error);
        return 1;
    }
    return code;
}

int RunGame(std::unique_ptr<rt::Backend> backend, const CommandLine& options) {
    if (!options.replayFile.empty()) return RunReplay(std::move(backend), options, GameOptionsFrom(options));
    std::unique_ptr<rt::GameTimeLocalClock> clock = ClockFrom(options);
    RecordingSession recording(options);
    // A recording's calendar runs with the game's time too: from --clock DATE, else from now.
    if (recording.Active() && !clock)
        clock = std::make_unique<rt::GameTimeLocalClock>(rt::LocalClock::System().NowTicks());
    GameOptions gameOptions = GameOptionsFrom(options);
    gameOptions.clock = clock.get();
    backend = recording.Prepare(std::move(backend), gameOptions,
                                options.seed.value_or(rt::Random::DefaultSeed), clock.get());
    Game game(std::move(backend), gameOptions);
    if (clock) clock->Follow(&game.GetEngine());
    std::string error;
    if (!recording.Start(game, error)) {
        SayError(error);
        return 2;
    }
    int code = 0;
    if (options.bot) {
        code = RunBot(game, options);
    } else if (options.drive) {
        code = Drive(game.GetEngine(), &game, clock.get());
    } else {
        game.GetEngine().Run();
    }
    if (!recording.Finish(game, error)) {
        SayError(error);
        if (code == 0) code = 1;
    }
    return code;
}

int RunHeadless(const CommandLine& options) {
    if (!options.drive && !options.bot && options.replayFile.empty()) {
        std::fprintf(stderr,
                     "road-trot: --headless needs --drive (commands on stdin), --bot or --replay FILE (see "
                     "road-trot --help)\n");
        return 2;
    }
    auto backend = std::make_unique<rt::HeadlessBackend>();
    if (!options.audioDriver.empty() && rt::AudioDevice::Open(options.audioDriver))
        backend->FollowAudioClock(true);
    if (options.demo) return RunDemo(std::move(backend), options);
    return RunGame(std::move(backend), options);
}

int RunWindowed(const CommandLine& options) {
    rt::SdlBackendOptions window;
    window.windowWidth = options.windowWidth;
    window.windowHeight = options.windowHeight;
    window.fullscreen = options.fullscreen;
    window.ignorePlayer = !options.replayFile.empty();
    std::string why;
    std::unique_ptr<rt::SdlBackend> backend = rt::SdlBackend::Create(window, why);
    if (!backend) {
        SayError("the game window could not be opened (" + why +
                 "); run `road-trot --headless --drive` to play without a window");
        return 1;
    }
    rt::AudioDevice::Open(options.audioDriver);
    if (options.demo) return RunDemo(std::move(backend), options);
    return RunGame(std::move(backend), options);
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine options;
    std::string error;
    if (!ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        SayError(error);
        return 2;
    }
    if (options.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("road-trot %s\n", RT_VERSION);
        return 0;
    }
    // The driver's stdout carries JSON only; information lines would get in its way.
    if (options.drive) rt::Log::SetMinimumLevel(rt::LogLevel::Warning);

    const std::string settingsPath =
        options.settingsFile.empty() ? DefaultSettingsPath() : options.settingsFile;
    if (!rt::Settings::Current().LoadFile(settingsPath) && !options.settingsFile.empty()) return 2;
    if (options.seed) rt::Random::Seed(*options.seed);

    // A replay starts on fresh folders of its own, and a broken recording is refused first.
    ReplayFolders replayFolders;
    if (!options.replayFile.empty() && !PrepareReplay(options, replayFolders, error)) {
        SayError(error);
        return 2;
    }
    if (options.printSave) return PrintSaveData(rt::DataDirectory::Resolve(options.dataDir), std::cout);
    // A report that cannot be written is said before the runs are played, not after.
    if (options.bot && !options.reportFile.empty() && options.reportFile != "-" &&
        !CheckReportFile(options.reportFile, error)) {
        SayError(error);
        return 2;
    }
    const bool windowed = !options.headless && HasDisplay();
    // One copy of the game per data folder, held until the process ends.
    rt::DataDirectoryLock lock;
    if (!options.demo && !lock.Acquire(rt::DataDirectory::Resolve(options.dataDir), error)) {
        SayError(error);
        if (windowed) rt::ShowErrorMessageBox("Road Trot", error);
        return 1;
    }

    // The sound device closes (its thread joined) after the game and its clips are gone.
    if (options.headless) {
        const int code = RunHeadless(options);
        rt::AudioDevice::Close();
        return code;
    }
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "road-trot: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                     "run `road-trot --headless --drive` to play without a window\n");
        return 1;
    }
    if (DrawsFreshSeed(options)) {
        const uint64_t seed = rt::Random::EntropySeed();
        rt::Random::Seed(seed);
        rt::Log::Info("the game's random seed this launch: " + std::to_string(seed));
        options.seed = seed;  // what a recording of this launch replays with
    }
    const int code = RunWindowed(options);
    rt::AudioDevice::Close();
    return code;
}
