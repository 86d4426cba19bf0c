// The two-device case of the cloud save through road-trot-server: two real game processes on two
// data folders, the second linked to the first one's player with the code the first one shows on
// its settings screen.
// The second device buys a face; the first hears it within two seconds and its cloud chooser
// offers the other copy, which the player takes.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "data/KZDataManager.h"
#include "data/TempDirectory.h"
#include "online/OnlineTestServer.h"
#include "platform/core/Settings.h"
#include "platform/services/LocalCloudKeyValueStore.h"
#include "platform/services/NullGameService.h"
#include "support/CloudChooserPaths.h"
#include "support/DrivenGame.h"

namespace {

using cloud_chooser::LoadBtn;
using cloud_chooser::LocalCard;
using cloud_chooser::ServerCard;
using rt::test::DrivenGame;
using rt::test::OnlineTestServer;

class OnlineTwoGamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Appended, not added with +: GCC 12 warns wrongly about the temporary at -O3.
        std::string settings = RT_SOURCE_ASSETS;
        settings.append("/settings.json");
        rt::Settings::Current().LoadFile(settings);
        // Earlier sessions of each device, before either played online.
        Prepare(a.Path(), 120);
        Prepare(b.Path(), 1000);
    }
    void TearDown() override { rt::Settings::Current().Clear(); }
    void Prepare(const std::string& dataDir, int64_t coins) {
        rt::LocalCloudKeyValueStore elsewhere(elsewhere_.Path());
        KZDataManager data(dataDir, elsewhere, rt::NullGameService::Shared());
        data.Create();
        data.AddCoin(coins);
        data.Save();
    }
    std::vector<std::string> Online(const std::string& linkCode = "") const {
        std::vector<std::string> args{"--server", server.Url()};
        if (!linkCode.empty()) args.insert(args.end(), {"--link", linkCode});
        return args;
    }

    OnlineTestServer server;
    TempDirectory a, b, elsewhere_;
};

TEST_F(OnlineTwoGamesTest, TheOtherDevicesChangeReachesThisDevicesChooserWithinTwoSeconds) {
    DrivenGame first(a.Path(), Online());
    first.Run("wait 7");
    ASSERT_EQ(first.Run("get state")["state"], "Home");
    const nlohmann::json online = first.Run("get online")["online"];
    ASSERT_TRUE(online.value("registered", false)) << online.dump();
    // The player asks for a link code on the settings screen: the name row shows it.
    EXPECT_TRUE(first.Tap("Settings Btn"));
    first.Run("wait 1");
    EXPECT_TRUE(first.Tap("Link Code Btn"));
    const std::string nameText = "get text UI Container/Settings Panel/Player Name Row/Name";
    std::string code;
    for (const auto asked = std::chrono::steady_clock::now();
         code.size() != 9 && std::chrono::steady_clock::now() - asked < std::chrono::seconds(5);) {
        first.Run("wait 0.05");
        code = first.Run(nameText).value("text", "");
        if (code.size() != 9 || code[4] != '-') code.clear();
    }
    ASSERT_FALSE(code.empty()) << "the settings screen never showed a link code";
    EXPECT_EQ(first.Run("get text UI Container/Settings Panel/Player Name Row/Label")["text"], "LINK CODE");
    first.Run("key escape");
    first.Run("wait 1");
    EXPECT_FALSE(first.Shows(ServerCard));

    DrivenGame second(b.Path(), Online(code));
    second.Run("wait 7.5");
    const nlohmann::json secondOnline = second.Run("get online")["online"];
    EXPECT_EQ(secondOnline.value("playerId", ""), online.value("playerId", ""))
        << "linked to the same player";
    // The player's copy on the server is still empty (the first device changed nothing since it
    // went online): the linked device plays on and buys the first face with its own coins.
    EXPECT_FALSE(second.Shows(ServerCard));
    EXPECT_TRUE(second.Tap("Character Btn"));
    second.Run("wait 1");
    EXPECT_TRUE(second.Tap("Tab Face"));
    second.Run("wait 0.5");
    EXPECT_TRUE(second.Tap("Character Item Btn"));
    second.Run("wait 0.8");
    EXPECT_TRUE(second.Tap("Yes Btn"));
    const auto changed = std::chrono::steady_clock::now();
    double shownAfter = -1;
    while (shownAfter < 0 && std::chrono::steady_clock::now() - changed < std::chrono::seconds(5)) {
        first.Run("wait 0.05");
        if (first.Shows(ServerCard))
            shownAfter = std::chrono::duration<double>(std::chrono::steady_clock::now() - changed).count();
    }
    ASSERT_GE(shownAfter, 0.0) << "the first device never offered the other copy";
    std::printf("the first device offered the other copy %.3f s after the second one wrote it\n", shownAfter);
    EXPECT_LT(shownAfter, 2.0);
    second.Run("wait 1");
    const int64_t secondCoins = second.Run("get coins")["coins"];
    EXPECT_LT(secondCoins, 1000) << "the face was paid for";
    EXPECT_EQ(second.Quit(), 0);

    EXPECT_TRUE(first.Tap(ServerCard));
    EXPECT_TRUE(first.Tap(LoadBtn));
    first.Run("wait 1");
    EXPECT_FALSE(first.Shows(ServerCard));
    EXPECT_EQ(first.Run("get coins")["coins"], secondCoins);
    EXPECT_EQ(first.Quit(), 0);
}

}  // namespace
