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
#include "platform/scene/Node.h"
#include "platform/services/OpenUrl.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/GameFixture.h"
#include "traffic/KZTDCarContainer.h"
#include "traffic/KZTDCarInfinityController.h"
#include "ui/KZUIContainer.h"
#include "ui/KZUIDialogPanel.h"
#include "world/play/KZUITutoContainer.h"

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
    // A new game on a fresh save of its own, from the splash.
    void Reboot(const std::string& name) {
        driver.reset();
        game.reset();
        rt::Random::Seed(1);
        GameOptions options;
        options.dataDir = (dir / name / "data").string();
        options.cloudDir = (dir / name / "cloud").string();
        game = std::make_unique<Game>(std::make_unique<rt::HeadlessBackend>(), options);
        driver = std::make_unique<rt::Driver>(game->GetEngine());
        game->AddDriverCommands(*driver);
    }
    // Steps frame by frame to the first frame of the home screen.
    void ToFirstFrameOfHome() {
        for (int i = 0; i < 900 && State() != "Home"; ++i)
            Run("frames 1");
        ASSERT_EQ(State(), "Home");
    }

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

// The home buttons wait at scale 0 for their pop-in; a flattened button used to take every
// touch, so a tap on the endless button opened the store page instead. From the first frame of
// home to well after the last pop-in, a tap on the endless button starts the game or does
// nothing, and never opens anything.
TEST_F(GameScenarioTest, TapsOnTheEndlessButtonDuringThePopInStartTheGameOrDoNothing) {
    rt::OpenUrlRecorder opened;
    ToFirstFrameOfHome();
    // Every frame of the pop-in: who a tap at the endless button's centre would reach.
    rt::UiSystem* ui = rt::UiSystem::Current();
    ASSERT_NE(ui, nullptr);
    int framesItWouldStart = 0;
    for (int frame = 0; frame < 180; ++frame) {
        rt::Node* button = ui->FindElement("Infinity Btn");
        ASSERT_NE(button, nullptr);
        rt::Node* target = ui->TouchTarget(button->GetComponent<rt::RectTransform>()->ViewCenter());
        const std::string name = target ? target->Name() : "";
        // Nothing, a bare blocker (the splash fading out, the screen blocker) or the button.
        bool reacts = false;
        if (target != nullptr)
            for (const auto& component : target->Components())
                reacts = reacts || dynamic_cast<rt::PointerHandler*>(component.get()) != nullptr;
        EXPECT_TRUE(!reacts || name == "Infinity Btn")
            << "frame " << frame << " of home: the tap would reach " << name;
        framesItWouldStart += name == "Infinity Btn" ? 1 : 0;
        Run("frames 1");
    }
    EXPECT_GT(framesItWouldStart, 60) << "once popped in, the button takes the tap";

    // Real taps, one every other frame from the first frame of home, until one starts the game.
    Reboot("taps");
    ToFirstFrameOfHome();
    std::string state = "Home";
    for (int tap = 0; tap < 90 && state == "Home"; ++tap) {
        const nlohmann::json reply = Run("tap Infinity Btn");
        state = State();
        if (state == "Home") {
            EXPECT_EQ(Panels(), nlohmann::json::array({"Home Panel"})) << "tap " << tap << " opened a screen";
        } else {
            EXPECT_EQ(reply["hit"], "Infinity Btn");
            EXPECT_EQ(state, "HomeEnd") << "tap " << tap;
        }
    }
    EXPECT_EQ(state, "HomeEnd");
    EXPECT_TRUE(opened.Urls().empty()) << "opened " << opened.Urls().front();
}

// A hold begun within 18 frames of closing the tutorial card used to go to the fading card, and
// the half never heard of it for as long as the hold lasted. Held 1 to 20 frames after the card
// closes (by the back key or its button), or already held while it showed, a half runs or brakes
// from the frame the card is gone.
TEST_F(GameScenarioTest, AHoldAfterTheTutorialClosesRunsOrBrakesAtOnce) {
    Run("wait 6");
    Run("tap Infinity Btn");
    Run("wait 2.3");
    ASSERT_EQ(State(), "Play");
    KZTDCarContainer::Instance()->infinityController->waveCarCount = 0;  // nothing to hit
    Run("wait 1.5");
    ASSERT_EQ(Run("get timeScale")["timeScale"], 0.0) << "the first run's card is up";
    const struct {
        int framesAfter;  // 0: held while the card shows
        const char* half;
        const char* moving;
        const char* close;
    } cases[] = {
        {1, "right", "Run", "key escape"},    {2, "left", "Brake", "key escape"},
        {5, "right", "Run", "tap Close Btn"}, {10, "left", "Brake", "key escape"},
        {20, "right", "Run", "key escape"},   {0, "left", "Brake", "tap Close Btn"},
    };
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.half) + " held " + std::to_string(c.framesAfter) + " frames after " +
                     c.close);
        if (!first) {
            KZUITutoContainer::Instance()->Show();  // the card again, as on a first run
            Run("wait 1.2");
            ASSERT_EQ(Run("get timeScale")["timeScale"], 0.0);
        }
        first = false;
        if (c.framesAfter == 0) Run(std::string("hold ") + c.half);
        Run(c.close);  // the card closes in its last frame
        EXPECT_EQ(Run("get timeScale")["timeScale"], 1.0);
        if (c.framesAfter > 1) Run("frames " + std::to_string(c.framesAfter - 1));
        if (c.framesAfter > 0) Run(std::string("hold ") + c.half);
        Run("frames 1");
        EXPECT_EQ(Run("get moveState")["moveState"], c.moving) << "from its first frame";
        Run("wait 0.5");
        EXPECT_EQ(Run("get moveState")["moveState"], c.moving) << "for as long as it lasts";
        Run(std::string("release ") + c.half);
        Run("wait 1.5");  // stamina comes back while it walks
        EXPECT_EQ(Run("get moveState")["moveState"], "Walk");
    }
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
    EXPECT_EQ(Panels(), nlohmann::json::array({"Home Panel", "Quit Dialog Panel"}))
        << "home alone: the back key asks before it quits";
    Run("key escape");
    EXPECT_TRUE(game->GetEngine().QuitRequested());
}

// The back key on the home screen asks before it quits (on a phone it quits from home at once;
// on the desktop, where Escape backs out of every screen, one press too many would throw the
// player out). The dialog sits on the panel stack over home: Cancel or the bar's back button
// goes home again; Escape again, Enter or Quit closes the game. Enter alone does nothing.
TEST_F(GameScenarioTest, TheBackKeyOnTheHomeScreenAsksBeforeItQuits) {
    const auto tappable = [this](const std::string& name) {
        const nlohmann::json buttons = Run("get buttons")["buttons"];
        for (const auto& button : buttons)
            if (button["name"] == name) return true;
        return false;
    };
    Run("wait 6");
    Run("key enter");
    EXPECT_EQ(Panels(), nlohmann::json::array({"Home Panel"}));
    for (const char* cancel : {"Cancel Btn", "Back Btn"}) {
        SCOPED_TRACE(cancel);
        Run("key escape");
        EXPECT_EQ(Panels(), nlohmann::json::array({"Home Panel", "Quit Dialog Panel"}));
        Run("wait 0.5");
        EXPECT_FALSE(tappable("Infinity Btn")) << "the dialog covers the home screen";
        EXPECT_TRUE(tappable("Quit Btn"));
        EXPECT_EQ(Run(std::string("tap ") + cancel)["hit"], cancel);
        Run("wait 1.5");  // home fades in and its buttons pop in
        EXPECT_EQ(Panels(), nlohmann::json::array({"Home Panel"}));
        EXPECT_TRUE(tappable("Infinity Btn"));
        EXPECT_TRUE(tappable("Settings Btn")) << "the bar has its settings button again";
        EXPECT_FALSE(game->GetEngine().QuitRequested());
    }
    int boot = 0;
    for (const char* quit : {"key escape", "key enter", "tap Quit Btn"}) {
        SCOPED_TRACE(quit);
        Reboot("quit-" + std::to_string(boot++));
        Run("wait 6");
        Run("key escape");
        Run("wait 0.5");
        ASSERT_FALSE(game->GetEngine().QuitRequested());
        Run(quit);
        EXPECT_TRUE(game->GetEngine().QuitRequested());
    }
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
    const rt::Image& first = manager->arrGifScreenShotTexture2D[0]->image;
    ASSERT_EQ(first.height, 400);
    EXPECT_EQ(first.width, 225);
    bool anyColour = false;
    for (size_t i = 0; i + 3 < first.pixels.size() && !anyColour; i += 4)
        anyColour = first.pixels[i] != first.pixels[i + 1] || first.pixels[i + 1] != first.pixels[i + 2];
    EXPECT_TRUE(anyColour) << "the picture shows the world, not a blank";
    for (size_t i = 3; i < first.pixels.size(); i += 4)
        ASSERT_EQ(first.pixels[i], 255) << "an opaque picture: nothing behind it shows through";
    EXPECT_GT(manager->arrGifScreenShotTexture2D[0]->version, 1u) << "marked for upload";

    // The next run shows its own pictures only: none before its first, 1 s in (a continue too).
    manager->StartPlayDeadBeginState();
    Run("wait 3");
    ASSERT_EQ(State(), "Result");
    manager->ContinuePlayState(0);
    Run("wait 2.3");
    ASSERT_EQ(State(), "Play");
    EXPECT_EQ(manager->screenShotCount, 0);
    Run("wait 1.1");
    EXPECT_EQ(manager->screenShotCount, 1);
}

}  // namespace
