#pragma once
// A player's data directory and shared cloud in temporary folders, a standing clock, a recording
// game service and a scripted game flow: Launch() starts the game's data manager on them as a
// new launch would.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FakeGameLink.h"
#include "TempDirectory.h"
#include "data/KZDataManager.h"
#include "platform/core/ManualLocalClock.h"
#include "platform/core/Settings.h"
#include "platform/services/LocalCloudKeyValueStore.h"
#include "platform/services/RecordingGameService.h"

// A key for tests only (the game's own is in the settings file).
inline constexpr const char* TestObscuredStoreKey = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=";

inline void LoadTestSettings() {
    std::string text = R"({"obscuredStoreKey": ")";
    text.append(TestObscuredStoreKey).append("\"}");
    rt::Settings::Current().LoadText(text, "test settings");
}

class DataTestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        LoadTestSettings();
        cloud = std::make_unique<rt::LocalCloudKeyValueStore>(cloudDir.Path());
        cloud->Open();
    }
    void TearDown() override {
        data.reset();
        cloud.reset();
        rt::Settings::Current().Clear();
    }

    // Ends the running manager (if any) and starts a new one over the same files.
    KZDataManager& Launch() {
        data.reset();
        data = std::make_unique<KZDataManager>(dataDir.Path(), *cloud, gameService, link, clock);
        data->Create();
        return *data;
    }

    std::string SaveFilePath() const { return dataDir.File(KZDataManager::SaveFilePath); }

    TempDirectory dataDir;
    TempDirectory cloudDir;
    rt::ManualLocalClock clock{rt::LocalClock::TicksFromLocalDate(2024, 10, 31, 12, 0, 0)};
    rt::RecordingGameService gameService;
    FakeGameLink link;
    std::unique_ptr<rt::LocalCloudKeyValueStore> cloud;
    std::unique_ptr<KZDataManager> data;
};
