// The play controls the accessibility screen changes: the hold latch, one-switch play, keys of
// the player's own and the practice speed, in the whole game through the driver.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "flow/KZGameManager.h"
#include "platform/driver/Driver.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Node.h"
#include "support/GameFixture.h"
#include "ui/settings/AccessOptions.h"
#include "world/KZTDCharacter.h"
#include "world/KZTDUserContainer.h"

namespace {

class PlayControlOptionsTest : public rt::test::GameFixture {
protected:
    PlayControlOptionsTest() {
        driver = std::make_unique<rt::Driver>(game->GetEngine());
        game->AddDriverCommands(*driver);
        // Home, the save (and the options in it) read: a test sets its options after this.
        Run("wait 6");
    }
    ~PlayControlOptionsTest() override { driver.reset(); }
    nlohmann::json Run(const std::string& line) { return nlohmann::json::parse(driver->Execute(line)); }
    nlohmann::json Get(const std::string& name) { return Run("get " + name)[name]; }
    void StartPlaying() {
        Run("tap Infinity Btn");
        Run("wait 2.8");
        // The practice speed takes longer to get there.
        for (int i = 0; i < 20 && Get("state") != "Play"; ++i)
            Run("wait 0.2");
        Run("wait 0.5");  // the card's close button pops in
        Run("tap Close Btn");
        ASSERT_EQ(Get("state"), "Play");
        ASSERT_EQ(Get("moveState"), "Walk");
    }
    // A press and a release of the half of `side` ("left", "right"), by finger or by key.
    void Tap(const std::string& side, bool byKey) {
        if (byKey) {
            Run("key " + side);
        } else {
            Run("hold " + side);
            Run("frames 2");
            Run("release " + side);
        }
        Run("frames 6");
    }
    std::unique_ptr<rt::Driver> driver;
};

class HoldLatchTest : public PlayControlOptionsTest, public ::testing::WithParamInterface<bool> {};

// A latched run lost when the finger (or key) lets go, a second tap not ending it, or a tap on the
// other half not switching.
TEST_P(HoldLatchTest, ATapHoldsTheHalfUntilASecondTapAndTheOtherHalfSwitches) {
    const bool byKey = GetParam();
    AccessOptions::Current().SetHoldLatch(true);
    StartPlaying();
    Tap("right", byKey);
    Run("frames 30");
    EXPECT_EQ(Get("moveState"), "Run") << "the run goes on after letting go";
    Tap("right", byKey);
    EXPECT_EQ(Get("moveState"), "Walk") << "the second tap ends it";
    Tap("right", byKey);
    ASSERT_EQ(Get("moveState"), "Run");
    Tap("left", byKey);
    Run("frames 20");
    EXPECT_EQ(Get("moveState"), "Brake") << "the other half switches";
    Tap("left", byKey);
    EXPECT_EQ(Get("moveState"), "Walk");
}

INSTANTIATE_TEST_SUITE_P(Inputs, HoldLatchTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Keys" : "Fingers");
                         });

// Without the latch a half is held only while the finger is down (the game as it always was).
TEST_F(PlayControlOptionsTest, WithoutTheLatchLettingGoWalks) {
    StartPlaying();
    Run("hold right");
    Run("frames 10");
    EXPECT_EQ(Get("moveState"), "Run");
    Run("release right");
    Run("frames 6");
    EXPECT_EQ(Get("moveState"), "Walk");
}

// Each press of the one switch goes on to the next of walk, run, walk, brake, and round again.
TEST_F(PlayControlOptionsTest, TheOneSwitchCyclesWalkRunWalkBrake) {
    AccessOptions::Current().SetOneSwitch(true);
    StartPlaying();
    for (const char* expected : {"Run", "Walk", "Brake", "Walk", "Run"}) {
        Run("key space");
        Run("frames 6");
        EXPECT_EQ(Get("moveState"), expected);
    }
    // Off, the key does nothing.
    Run("key space");
    AccessOptions::Current().SetOneSwitch(false);
    Run("frames 6");
    const nlohmann::json before = Get("moveState");
    Run("key space");
    Run("frames 6");
    EXPECT_EQ(Get("moveState"), before);
}

// A key given to run (or pause) that does nothing, or the old key still running the cube.
TEST_F(PlayControlOptionsTest, ARemappedKeyWorksAndTheOldOneNoLongerDoes) {
    AccessOptions& options = AccessOptions::Current();
    options.SetHoldLatch(true);  // a key tap then holds, so the state can be read after it
    ASSERT_TRUE(options.SetKey(AccessAction::Run, rt::Key::D));
    ASSERT_TRUE(options.SetKey(AccessAction::Pause, rt::Key::P));
    StartPlaying();
    Run("key right");
    Run("frames 10");
    EXPECT_EQ(Get("moveState"), "Walk") << "the arrow no longer runs";
    Run("key d");
    Run("frames 10");
    EXPECT_EQ(Get("moveState"), "Run");
    Run("key p");
    EXPECT_EQ(Get("timeScale"), 0.0) << "the pause key pauses";
    Run("key p");
    EXPECT_EQ(Get("timeScale"), 1.0) << "and resumes";
    Run("key escape");
    EXPECT_EQ(Get("timeScale"), 0.0) << "Escape stays the back key, which pauses in play";
}

// The tutorial card telling a latched player to hold, or prompts naming keys the player does not
// use.
TEST_F(PlayControlOptionsTest, TheCardsSayTapWhenLatchedAndNameTheControlsOfTheLastDevice) {
    AccessOptions::Current().SetHoldLatch(true);
    ASSERT_TRUE(AccessOptions::Current().SetKey(AccessAction::Run, rt::Key::D));
    Run("tap Infinity Btn");
    Run("wait 2.8");
    const std::string card = "UI Container/Play Panel/Tuto Container/";
    EXPECT_EQ(Run("get text " + card + "Card/Right Hint/Text")["text"], "Tap RIGHT to run");
    EXPECT_EQ(Run("get text " + card + "Card/Walk Hint/Text")["text"], "Tap again to walk");
    EXPECT_EQ(Run("get text " + card + "Prompt")["text"], "Left brake     D run     Esc pause");
    Run("tap Close Btn");
    ASSERT_EQ(Get("state"), "Play");
    const std::string pause = "UI Container/Play Panel/Pause Container/Prompt";
    Run("key escape");
    EXPECT_EQ(Run("get text " + pause)["text"], "Left brake     D run     Esc pause");
    Run("key escape");
    Run("key PadX");  // a gamepad's face button
    KZGameManager::Instance()->PausePlayState(true);
    EXPECT_EQ(Run("get text " + pause)["text"], "LB brake     RB run     B pause");
}

TEST(AccessOptionsKeysTest, NoTwoActionsShareAKeyAndTheBackKeyIsNotGivenAway) {
    AccessOptions options;
    ASSERT_TRUE(options.SetKey(AccessAction::Brake, rt::Key::Right));
    EXPECT_EQ(options.KeyFor(AccessAction::Brake), rt::Key::Right);
    EXPECT_EQ(options.KeyFor(AccessAction::Run), rt::Key::Left) << "the two swapped";
    EXPECT_FALSE(options.SetKey(AccessAction::Run, rt::Key::Escape));
    EXPECT_FALSE(options.SetKey(AccessAction::OneSwitch, rt::Key::F11));
    EXPECT_FALSE(options.SetKey(AccessAction::Run, rt::Key::Count));
    EXPECT_FALSE(options.SetKey(AccessAction::OneSwitch, rt::Key::Escape));
    EXPECT_EQ(options.KeyFor(AccessAction::Pause), rt::Key::Escape);
    EXPECT_EQ(options.KeyFor(AccessAction::OneSwitch), rt::Key::Space);
}

// The practice speed: game time at 75 % for the whole endless run, the run marked as practice,
// and full speed again at home.
TEST_F(PlayControlOptionsTest, PracticeSpeedSlowsTheEndlessRunOnly) {
    AccessOptions::Current().SetPracticeSpeed(true);
    StartPlaying();
    EXPECT_EQ(Get("timeScale"), 0.75);
    ASSERT_NE(KZGameManager::Instance(), nullptr);
    EXPECT_TRUE(KZGameManager::Instance()->isPracticeRun);
    Run("key escape");
    EXPECT_EQ(Get("timeScale"), 0.0);
    Run("key escape");
    EXPECT_EQ(Get("timeScale"), 0.75) << "resuming keeps the practice speed";

    // A car's body where the cube stands: the run ends, and the result screen says practice.
    rt::Node* car = game->GetEngine().Root().CreateChild("Test Car");
    car->SetLocalPosition(KZTDUserContainer::Instance()->character->GetNode()->Position());
    car->AddComponent<rt::BoxCollider>()->layer = 11;
    for (int i = 0; i < 40 && Get("state") != "Result"; ++i)
        Run("wait 0.25");
    ASSERT_EQ(Get("state"), "Result");
    EXPECT_EQ(Get("timeScale"), 1.0) << "full speed off the road";
    EXPECT_EQ(Run("get text UI Container/Result Panel/Practice Mark")["text"], "PRACTICE SPEED 75 %");
    EXPECT_EQ(Get("best"), 0) << "a practice score is no best";
}

}  // namespace
