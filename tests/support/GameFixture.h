#pragma once
// A whole game per test, booting from the splash, with its save data and cloud in a temporary
// folder of its own (headless, 60 frames a second, unless the test gives another backend), its
// random draws seeded the same every time. Settings come from the game's own file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "flow/Game.h"
#include "flow/KZConst.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/ui/Font.h"

namespace rt::test {

class GameFixture : public ::testing::Test {
protected:
    // Makes the backend each game runs on (the window of FixedStepWindow, say); null: headless.
    using BackendFactory = std::function<std::unique_ptr<Backend>()>;

    explicit GameFixture(BackendFactory makeBackend = {}) : makeBackend_(std::move(makeBackend)) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("game-test-" + std::to_string(::getpid()) + "-" + (info ? info->name() : "x"));
        std::filesystem::remove_all(dir);
        Settings::Current().LoadFile(std::string(RT_SOURCE_ASSETS) + "/settings.json");
        // The same draws whatever ran before: the traffic of a test does not depend on the order.
        Random::Seed(1);
        game = std::make_unique<Game>(MakeBackend(), Options());
    }
    GameOptions Options() const {
        GameOptions options;
        options.dataDir = (dir / "data").string();
        options.cloudDir = (dir / "cloud").string();
        options.picturesDir = (dir / "pictures").string();
        // Reminders never reach the machine's desktop from a test.
        options.notificationBus = "none";
        // The simulated ad networks load only when a test says so.
        options.adsManual = true;
        return options;
    }
    // A fresh game on the same save, as when the player starts it again (with --lang CODE when
    // `language` is given).
    void RestartGame(const std::string& language = {}) {
        game.reset();
        GameOptions options = Options();
        options.language = language;
        game = std::make_unique<Game>(MakeBackend(), options);
    }
    ~GameFixture() override {
        game.reset();
        // The glyph atlas every font shares starts empty for the next test: a game walking every
        // screen in six languages at three text sizes fills much of it.
        Font::ClearCache();
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;
    std::unique_ptr<Game> game;

private:
    std::unique_ptr<Backend> MakeBackend() {
        // A game starts from its own screen: nothing a game before it decided from its view.
        KZConst::ResetCache();
        std::unique_ptr<Backend> backend = makeBackend_ ? makeBackend_() : nullptr;
        return backend ? std::move(backend) : std::make_unique<HeadlessBackend>();
    }
    BackendFactory makeBackend_;
};

}  // namespace rt::test
