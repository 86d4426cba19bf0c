// road-trot: reads the command line, loads the settings, picks the backend and runs the loop.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "data/SaveDataPrinter.h"
#include "flow/Game.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/driver/Driver.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/loop/Engine.h"
#include "platform/storage/DataDirectory.h"

namespace {

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return (x && *x) || (wayland && *wayland) || (driver && *driver);
}

std::string DefaultSettingsPath() {
    return std::string(RT_SOURCE_ASSETS) + "/settings.json";
}

int RunHeadless(const CommandLine& options) {
    Game game(std::make_unique<rt::HeadlessBackend>());
    if (options.drive) {
        rt::Driver driver(game.GetEngine());
        return driver.Run(std::cin, std::cout);
    }
    std::fprintf(stderr, "road-trot: --headless runs only with --drive for now (see road-trot --help)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine options;
    std::string error;
    if (!ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "road-trot: %s\n", error.c_str());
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

    if (options.printSave) return PrintSaveData(rt::DataDirectory::Resolve(options.dataDir), std::cout);

    if (options.headless) return RunHeadless(options);
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "road-trot: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                     "run `road-trot --headless --drive` to play without a window\n");
        return 1;
    }
    std::fprintf(stderr,
                 "road-trot: this build has no game window yet; run `road-trot --headless --drive` "
                 "to drive the game without one\n");
    return 1;
}
