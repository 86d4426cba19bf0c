// The accessibility screen in the whole game, through the driver's taps: where it opens from,
// the pause it keeps, its switches and key buttons, and the options kept in the save.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/driver/Driver.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"
#include "ui/settings/AccessOptions.h"
#include "ui/settings/KZUIAccessibilityPanel.h"

namespace {

// Runs the whole game through text commands and reads their JSON replies, so a test taps, waits
// and presses keys as a player would. Attach builds a driver on the current game's engine, and
// Restart swaps both game and driver, after which the same helpers work on the new game. Open must
// come before Tap and Shown, which look for their rows inside the accessibility panel.
class AccessibilityScreenTest : public rt::test::GameFixture {
protected:
    AccessibilityScreenTest() { Attach(); }
    ~AccessibilityScreenTest() override { driver.reset(); }
    void Attach() {
        driver = std::make_unique<rt::Driver>(game->GetEngine());
        game->AddDriverCommands(*driver);
        Run("wait 6");
    }
    void Restart() {
        // The driver was built on the old game's engine, so it goes before that game is replaced.
        driver.reset();
        RestartGame();
        Attach();
    }
    nlohmann::json Run(const std::string& line) { return nlohmann::json::parse(driver->Execute(line)); }
    // A reply holds its value under the name that was asked for: "get state" is read from the key
    // "state".
    nlohmann::json Get(const std::string& name) { return Run("get " + name)[name]; }
    void Open() {
        ASSERT_EQ(Run("tap Settings Btn")["hit"], "Settings Btn");
        Run("wait 0.5");
        ASSERT_EQ(Run("tap Accessibility Btn")["hit"], "Accessibility Btn");
        Run("wait 0.5");
        ASSERT_EQ(Get("panels").back(), "Accessibility Panel");
    }
    void Tap(const std::string& path) {
        const std::string full = "UI Container/Accessibility Panel/" + path;
        // The reply names only the node that was hit, so the path is cut after its last slash:
        // "Run Key Row/Value Btn" expects "Value Btn". Without a slash, npos + 1 wraps to 0 and
        // the whole path is compared.
        ASSERT_EQ(Run("tap " + full)["hit"], path.substr(path.rfind('/') + 1)) << path;
    }
    std::string Shown(const std::string& row) {
        return Run("get text UI Container/Accessibility Panel/" + row + "/Value Btn/Text")["text"];
    }
    std::unique_ptr<rt::Driver> driver;
};

// Back from the accessibility screen leaving the settings, or the game resuming under them.
TEST_F(AccessibilityScreenTest, OpensFromTheSettingsAndKeepsThePauseInPlay) {
    Run("tap Infinity Btn");
    Run("wait 2.8");
    // Play begins only once this is closed, and the settings have to be opened from play for the
    // pause to matter.
    Run("tap Close Btn");
    ASSERT_EQ(Get("state"), "Play");
    Open();
    EXPECT_EQ(Get("timeScale"), 0.0);
    EXPECT_EQ(Get("panels"), nlohmann::json::array({"Play Panel", "Settings Panel", "Accessibility Panel"}));
    Run("wait 1");
    EXPECT_EQ(Get("timeScale"), 0.0) << "the accessibility screen keeps the pause";
    ASSERT_EQ(Run("tap Back Btn")["hit"], "Back Btn");
    Run("wait 0.5");
    EXPECT_EQ(Get("panels"), nlohmann::json::array({"Play Panel", "Settings Panel"}));
    EXPECT_EQ(Get("timeScale"), 0.0);
    Run("key escape");
    Run("wait 0.5");
    EXPECT_EQ(Get("panels"), nlohmann::json::array({"Play Panel"}));
    EXPECT_EQ(Get("timeScale"), 1.0);
}

// An option lost when the game starts again, or a key button that gives no key.
TEST_F(AccessibilityScreenTest, EveryOptionIsOffByDefaultAndKeptAcrossARestart) {
    // This reference is read again after Restart, so the options object has to outlive the game.
    const AccessOptions& options = AccessOptions::Current();
    EXPECT_FALSE(options.HoldLatch() || options.OneSwitch() || options.ReducedMotion() ||
                 options.ColourSafe() || options.PracticeSpeed());
    EXPECT_EQ(options.TextSizePercent(), 100);
    Open();
    for (const char* row :
         {"Hold Latch Row", "One Switch Row", "Reduced Motion Row", "Colour Safe Row", "Practice Speed Row"})
        Tap(std::string(row) + "/Switch");
    // Two taps step from 100 to 150 percent, which the text scale holds as 1.5.
    Tap("Text Size Row/Value Btn");
    Tap("Text Size Row/Value Btn");
    EXPECT_EQ(Shown("Text Size Row"), "150 %");
    EXPECT_EQ(rt::Text::SizeScale(), 1.5f);
    Tap("Run Key Row/Value Btn");
    // The tap leaves the panel listening, and the next key pressed becomes the action's key.
    EXPECT_EQ(KZUIAccessibilityPanel::Instance()->Listening(), AccessAction::Run);
    Run("key d");
    EXPECT_EQ(Shown("Run Key Row"), "D");
    Tap("One Switch Key Row/Value Btn");
    Run("key PadA");  // a gamepad's button
    EXPECT_EQ(Shown("One Switch Key Row"), "Pad A");

    Restart();
    EXPECT_TRUE(options.HoldLatch());
    EXPECT_TRUE(options.OneSwitch());
    EXPECT_TRUE(options.ReducedMotion());
    EXPECT_TRUE(options.ColourSafe());
    EXPECT_TRUE(options.PracticeSpeed());
    EXPECT_EQ(options.TextSizePercent(), 150);
    // The scale is kept in rt::Text, apart from the options, so a start has to apply the saved
    // size to it again.
    EXPECT_EQ(rt::Text::SizeScale(), 1.5f);
    EXPECT_EQ(options.KeyFor(AccessAction::Run), rt::Key::D);
    EXPECT_EQ(options.KeyFor(AccessAction::OneSwitch), rt::Key::PadA);
    // Brake was never rebound, so it still has its default key beside the two changed ones.
    EXPECT_EQ(options.KeyFor(AccessAction::Brake), rt::Key::Left);
}

TEST(AccessOptionsTest, ReducedMotionFollowsTheDesktopUntilThePlayerSetsIt) {
    AccessOptions options;
    // The argument is the desktop's own wish for reduced motion, which holds until the setter is
    // called.
    options.Reset(true);
    EXPECT_TRUE(options.ReducedMotion());
    options.SetReducedMotion(false);
    EXPECT_FALSE(options.ReducedMotion());
    options.Reset(false);
    EXPECT_FALSE(options.ReducedMotion());
    // A size that is refused returns false and leaves the old one in place.
    EXPECT_FALSE(options.SetTextSizePercent(110));
    EXPECT_EQ(options.TextSizePercent(), 100);
}

}  // namespace
