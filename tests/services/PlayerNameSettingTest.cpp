// The settings screen's name row shows the player's leaderboard name, and its button gives the
// player another one, kept for the profile and used for the player's next scores.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/driver/Driver.h"
#include "platform/services/EmbeddedGameService.h"
#include "platform/services/GameServicePlayer.h"
#include "support/GameFixture.h"

namespace player_name_setting_test {
namespace {

class PlayerNameSettingTest : public rt::test::GameFixture {
protected:
    PlayerNameSettingTest() : driver(game->GetEngine()) { game->AddDriverCommands(driver); }
    nlohmann::json Run(const std::string& line) { return nlohmann::json::parse(driver.Execute(line)); }
    // Lets the service's thread finish and its answers arrive.
    void Settle() {
        for (int i = 0; i < 5; ++i) {
            game->GetEmbeddedGameService()->WaitUntilIdle();
            driver.StepFrames(1);
        }
    }
    rt::Driver driver;
};

TEST_F(PlayerNameSettingTest, TheButtonDrawsAnotherNameAndKeepsIt) {
    Run("wait 6");
    Settle();
    const std::string first = Run("get player")["player"];
    ASSERT_FALSE(first.empty()) << "signed in at start-up with the profile's name";
    ASSERT_EQ(Run("tap Settings Btn")["hit"], "Settings Btn");
    Run("wait 0.5");
    EXPECT_EQ(Run("get text Settings Panel/Player Name Row/Name")["text"], first);
    // Names are drawn from 16 x 16 x 90; a few taps surely give another one.
    std::string drawn = first;
    for (int tap = 0; tap < 3 && drawn == first; ++tap) {
        ASSERT_EQ(Run("tap New Name Btn")["hit"], "New Name Btn");
        drawn = Run("get player")["player"];
    }
    EXPECT_NE(drawn, first);
    EXPECT_EQ(Run("get text Settings Panel/Player Name Row/Name")["text"], drawn);
    Settle();
    EXPECT_EQ(rt::GameServicePlayer::LoadOrCreate((dir / "data").string()).name, drawn)
        << "kept for the profile";
    RestartGame();
    rt::Driver again(game->GetEngine());
    game->AddDriverCommands(again);
    again.Execute("wait 6");
    for (int i = 0; i < 5; ++i) {
        game->GetEmbeddedGameService()->WaitUntilIdle();
        again.StepFrames(1);
    }
    EXPECT_EQ(nlohmann::json::parse(again.Execute("get player"))["player"], drawn);
}

}  // namespace
}  // namespace player_name_setting_test
