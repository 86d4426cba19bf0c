#pragma once
// A whole game on a calendar clock the test sets, with its own data folder (kept across
// Relaunch, as a player's is), no desktop for reminders unless a test gives a bus, and the
// analytics events recorded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "daily/KZDailyChallengeManager.h"
#include "data/KZDataManager.h"
#include "flow/Game.h"
#include "flow/KZGameManager.h"
#include "platform/core/ManualLocalClock.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/driver/Driver.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/services/RecordingAnalyticsService.h"

class DailyGameFixture : public ::testing::Test {
protected:
    DailyGameFixture() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("daily-test-" + std::to_string(::getpid()) + "-" + (info ? info->name() : "x"));
        std::filesystem::remove_all(dir);
        rt::Settings::Current().LoadFile(std::string(RT_SOURCE_ASSETS) + "/settings.json");
        rt::Random::Seed(1);
    }
    ~DailyGameFixture() override {
        driver.reset();
        game.reset();
        rt::AnalyticsService::SetCurrent(nullptr);
        std::filesystem::remove_all(dir);
    }

    // Starts the game (again) over the same data folder and steps it to the home screen.
    void Launch(const std::string& notificationBus = "none") {
        driver.reset();
        game.reset();
        analytics.events.clear();
        GameOptions options;
        options.dataDir = (dir / "data").string();
        options.cloudDir = (dir / "cloud").string();
        options.clock = &clock;
        options.notificationBus = notificationBus;
        game = std::make_unique<Game>(std::make_unique<rt::HeadlessBackend>(), options);
        rt::AnalyticsService::SetCurrent(&analytics);
        driver = std::make_unique<rt::Driver>(game->GetEngine());
        game->AddDriverCommands(*driver);
        ASSERT_TRUE(StepUntil(600, [] {
            return KZGameManager::Instance() && KZGameManager::Instance()->currGameState == KZGameState::Home;
        })) << "the game never reached the home screen";
        // The splash fades away and the home buttons pop in before a tap can reach them.
        Step(SettleFrames);
    }
    static constexpr int SettleFrames = 180;
    // The data folder's challenge keys, written before a launch: today's pair `order` ("0,3"),
    // Ongoing at 0 with goal `goal`.
    void PresetChallenges(const std::string& order, int goal = 1000) {
        GameOptions options;
        options.dataDir = (dir / "data").string();
        options.cloudDir = (dir / "cloud").string();
        options.clock = &clock;
        options.notificationBus = "none";
        options.boot = false;
        Game offline(std::make_unique<rt::HeadlessBackend>(), options);
        KZDataManager& data = offline.GetData();
        data.Create();
        rt::PreferenceStore& prefs = data.PreferenceStoreFile();
        prefs.SetInt("daily_c_d", static_cast<int>(KZDailyChallengeManager::DayNumber(clock.NowTicks())));
        prefs.SetString("daily_c_to", order);
        for (int i = 0; i < KZDailyChallengeManager::TypeCount; ++i) {
            const std::string name(ToString(static_cast<KZChallengeType>(i)));
            const bool today = order.find(std::to_string(i)) != std::string::npos;
            prefs.SetInt("daily_c_st" + name, today ? 0 : -1);
            prefs.SetInt("daily_c_gl" + name, goal);
            prefs.SetInt("daily_c_og" + name, 0);
        }
        data.Save();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            StepOne();
    }
    template <class F>
    bool StepUntil(int maxFrames, F predicate) {
        for (int i = 0; i < maxFrames; ++i) {
            if (predicate()) return true;
            StepOne();
        }
        return predicate();
    }
    // One frame, timed on the wall clock: a frame that waits for an outside service shows here.
    void StepOne() {
        const auto start = std::chrono::steady_clock::now();
        game->GetEngine().Step();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds > longestFrameSeconds) longestFrameSeconds = seconds;
    }
    double longestFrameSeconds = 0.0;
    nlohmann::json Run(const std::string& line) { return nlohmann::json::parse(driver->Execute(line)); }

    KZDataManager& Data() { return game->GetData(); }
    KZDailyChallengeManager& Daily() { return *KZDailyChallengeManager::Instance(); }
    rt::PreferenceStore& Prefs() { return Data().PreferenceStoreFile(); }
    int Count(const std::string& event) const {
        int count = 0;
        for (const std::string& line : analytics.events)
            if (line.rfind(event, 0) == 0) ++count;
        return count;
    }

    std::filesystem::path dir;
    rt::ManualLocalClock clock{rt::LocalClock::TicksFromLocalDate(2024, 10, 31, 12, 0, 0)};
    rt::RecordingAnalyticsService analytics;
    std::unique_ptr<Game> game;
    std::unique_ptr<rt::Driver> driver;
};
