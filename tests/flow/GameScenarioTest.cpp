// The whole game driven the way a player or a script does: boot, taps and the back key, through
// the driver's vocabulary (60 frames a second, headless).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "flow/Game.h"
#include "flow/KZGameManager.h"
#include "platform/core/Settings.h"
#include "platform/driver/Driver.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/GameFixture.h"
#include "traffic/KZTDCarContainer.h"
#include "traffic/KZTDCarInfinityController.h"
#include "ui/KZUIContainer.h"
#include "ui/KZUIDialogPanel.h"

namespace {

class GameScenarioTest : public rt::test::GameFixture {
protected:
    GameScenarioTest() : driver(std::make_unique<rt::Driver>(game->GetEngine())) {
        game->AddDriverCommands(*driver);
    }
    ~GameScenarioTest() override { driver.reset(); }
    nlohmann::json Run(const std::string& line) { return nlohmann::json::parse(driver->Execute(line)); }
    std::string State() { return Run("get state")["state"]; }
    nlohmann::json Panels() { return Run("get panels")["panels"]; }

    std::unique_ptr<rt::Driver> driver;
};

TEST_F(GameScenarioTest, HomeThenPlayThroughTheEndlessButton) {
    Run("wait 6");
    EXPECT_EQ(State(), "Home");
    EXPECT_EQ(Panels(), nlohmann::json::array({"Home Panel"}));
    EXPECT_EQ(Run("tap Infinity Btn")["hit"], "Infinity Btn");
    EXPECT_EQ(State(), "HomeEnd");
    Run("wait 0.3");
    EXPECT_EQ(State(), "PlayBegin");
    Run("wait 2");
    EXPECT_EQ(State(), "Play");
    EXPECT_EQ(Run("get plays")["plays"], 1);
}

TEST_F(GameScenarioTest, BackKeyClosesAScreenOnTopBeforeItQuits) {
    Run("wait 6");
    // A second screen over home: the back key closes it and home comes back.
    KZUIContainer::Instance()->HideLastShownScenePanel(false);
    KZUIContainer::Instance()->dialogPanel->Show();
    EXPECT_EQ(Panels(), nlohmann::json::array({"Home Panel", "Dialog Panel"}));
    Run("key escape");
    EXPECT_EQ(Panels(), nlohmann::json::array({"Home Panel"}));
    EXPECT_FALSE(game->GetEngine().QuitRequested());
    Run("wait 0.5");
    Run("key escape");
    EXPECT_TRUE(game->GetEngine().QuitRequested()) << "home alone: the back key quits";
}

TEST_F(GameScenarioTest, BackKeyDoesNothingButClickInTheShortStates) {
    Run("wait 6");
    Run("tap Infinity Btn");
    Run("wait 2.3");
    ASSERT_EQ(State(), "Play");
    Run("wait 0.5");
    Run("tap Close Btn");  // the first run's tutorial holds game time until it is closed
    KZGameManager::Instance()->StartPlayDeadBeginState();
    Run("wait 2");
    ASSERT_EQ(State(), "PlayEnd");
    Run("key escape");
    EXPECT_EQ(Run("get timeScale")["timeScale"], 1.0);
    Run("wait 1");
    ASSERT_EQ(State(), "Result");
}

// Play is captured for the result screen: the first picture 1 s in, then one every 5 s.
TEST_F(GameScenarioTest, PlayScreenshotsAreTakenOneSecondInAndEveryFiveSeconds) {
    Run("wait 6");
    Run("tap Infinity Btn");
    Run("wait 2.3");
    ASSERT_EQ(State(), "Play");
    KZGameManager* manager = KZGameManager::Instance();
    manager->captureScreenshots = true;
    // An empty road, so that the run lasts long enough for three pictures.
    KZTDCarContainer::Instance()->infinityController->waveCarCount = 0;
    Run("wait 1.5");  // the tutorial of the first run holds game time
    ASSERT_EQ(Run("get timeScale")["timeScale"], 0.0);
    Run("tap Close Btn");
    Run("wait 0.9");
    EXPECT_EQ(manager->screenShotCount, 0) << "a run shorter than 1 s has no picture";
    Run("wait 11.2");
    EXPECT_EQ(manager->screenShotCount, 3) << "pictures at about 1, 6 and 11 s";
    const rt::Image& first = manager->arrGifScreenShotTexture2D[0];
    ASSERT_EQ(first.height, 400);
    EXPECT_EQ(first.width, 225);
    bool anyColour = false;
    for (size_t i = 0; i + 3 < first.pixels.size() && !anyColour; i += 4)
        anyColour = first.pixels[i] != first.pixels[i + 1] || first.pixels[i + 1] != first.pixels[i + 2];
    EXPECT_TRUE(anyColour) << "the picture shows the world, not a blank";
}

}  // namespace
