#pragma once
// The whole game for the character screens' tests: booted from the splash on a save that a test
// may fill first (a stored selection, coins), driven through the real buttons, with helpers that
// read the screens' parts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "daily/KZUICharacterBuyConfirmPanel.h"
#include "daily/KZUICharacterItemBtn.h"
#include "daily/KZUICharacterPanel.h"
#include "daily/KZUICharacterScrollView.h"
#include "daily/KZUICharacterTab.h"
#include "daily/KZUICharacterUnlockSharePanel.h"
#include "data/KZDataManager.h"
#include "flow/Game.h"
#include "flow/KZConst.h"
#include "flow/KZGameManager.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/driver/Driver.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/loop/Screen.h"
#include "platform/scene/Node.h"
#include "platform/services/LocalCloudKeyValueStore.h"
#include "platform/services/NullGameService.h"
#include "platform/services/RecordingGameService.h"
#include "platform/ui/Text.h"
#include "support/AnalyticsEvents.h"
#include "world/KZTDCharacter.h"
#include "world/KZTDUserContainer.h"

namespace character_test {

class CharacterGameFixture : public ::testing::Test {
protected:
    CharacterGameFixture() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("character-test-" + std::to_string(::getpid()) + "-" + (info ? info->name() : "x"));
        std::filesystem::remove_all(dir);
        rt::Settings::Current().LoadFile(std::string(RT_SOURCE_ASSETS) + "/settings.json");
    }
    ~CharacterGameFixture() override {
        driver.reset();
        game.reset();
        if (viewWidth > 0) KZConst::ResetCache();
        rt::Settings::Current().LoadFile(std::string(RT_SOURCE_ASSETS) + "/settings.json");
        std::filesystem::remove_all(dir);
    }

    // Writes to the save before the game starts, as an earlier launch would have.
    void BeforeLaunch(const std::function<void(KZDataManager&)>& write) {
        rt::LocalCloudKeyValueStore cloud((dir / "cloud").string());
        KZDataManager data((dir / "data").string(), cloud, rt::NullGameService::Shared());
        data.Create();
        write(data);
        data.Save();
    }

    // Boots to the home screen.
    void Launch() {
        rt::Random::Seed(1);
        GameOptions options;
        options.dataDir = (dir / "data").string();
        options.cloudDir = (dir / "cloud").string();
        options.picturesDir = (dir / "pictures").string();
        options.gameService = &gameService;
        game = std::make_unique<Game>(std::make_unique<rt::HeadlessBackend>(), options);
        // Before the first frame, so every screen lays out for this view.
        if (viewWidth > 0) {
            rt::Screen& screen = rt::Screen::Current();
            screen.width = screen.windowWidth = viewWidth;
            screen.height = screen.windowHeight = viewHeight;
            KZConst::ResetCache();
        }
        driver = std::make_unique<rt::Driver>(game->GetEngine());
        game->AddDriverCommands(*driver);
        Run("wait 6");
        ASSERT_EQ(Run("get state")["state"], "Home");
    }

    nlohmann::json Run(const std::string& line) { return nlohmann::json::parse(driver->Execute(line)); }
    std::vector<std::string> Panels() { return Run("get panels")["panels"].get<std::vector<std::string>>(); }
    void Tap(const std::string& what) { ASSERT_EQ(Run("tap " + what)["hit"], what) << "tap " << what; }

    void OpenCharacterScreen() {
        Run("wait 1.2");  // the home menu pops in
        Tap("Character Btn");
        Run("wait 0.6");
        ASSERT_TRUE(Panel()->IsShown());
    }
    // The grid button of a character (the tab of its kind must be open).
    KZUICharacterItemBtn* Button(const std::string& characterName) {
        for (KZUICharacterItemBtn* button : Catalogue()->arrItemBtn)
            if (button->GetNode()->ActiveSelf() && button->GetCharacterName() == characterName) return button;
        ADD_FAILURE() << "no shown button of \"" << characterName << "\"";
        return nullptr;
    }
    // Taps a character's button where it is on the screen (the grid scrolled to show it).
    void TapCharacter(const std::string& characterName) {
        KZUICharacterItemBtn* button = Button(characterName);
        ASSERT_NE(button, nullptr);
        // The driver taps an element's centre; a button below the fold is brought up first.
        button->OnClick();
        Run("frames 2");
    }
    std::string CountText(KZUICharacterTab* tab) { return tab->itemCountText->text; }

    static KZUICharacterPanel* Panel() { return KZUICharacterPanel::Instance(); }
    static KZUICharacterScrollView* Catalogue() { return KZUICharacterScrollView::Instance(); }
    static KZDataManager* Data() { return KZDataManager::Instance(); }
    static KZGameManager* Manager() { return KZGameManager::Instance(); }
    static KZTDCharacter* Cube() { return KZTDUserContainer::Instance()->character; }
    static std::string CubeFrame(size_t i = 0) {
        const KZTDCharacter* cube = Cube();
        return i < cube->arrTexture.size() && cube->arrTexture[i] ? cube->arrTexture[i]->name : std::string();
    }

    // The analytics events written so far, as {event, params} objects.
    std::vector<nlohmann::json> Events() { return rt::test::ReadAnalyticsEvents(dir / "data"); }

    std::filesystem::path dir;
    // The view to lay the game out for (0: the backend's own).
    int viewWidth = 0;
    int viewHeight = 0;
    rt::RecordingGameService gameService;
    std::unique_ptr<Game> game;
    std::unique_ptr<rt::Driver> driver;
};

}  // namespace character_test
