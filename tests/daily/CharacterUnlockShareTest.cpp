// The share offer after a purchase: the two social buttons and the share sheet each share the
// unlock text, the game's link and a picture (saved in the pictures folder given to the game,
// never the real home), the networks through their web share address, and every share sends the
// "Share" event with its type when it closes; a network this device lacks shows its cover and
// shares nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "CharacterGameFixture.h"
#include "platform/services/OpenUrl.h"

namespace character_test {
namespace {

class CharacterUnlockShareTest : public CharacterGameFixture {
protected:
    // A new player with 100 coins buys the flag "Flag01"; the share offer is on top.
    void BuyAFlag() {
        BeforeLaunch([](KZDataManager& data) { data.AddCoin(100); });
        Launch();
        OpenCharacterScreen();
        Tap("Tab Flag");
        Run("wait 0.6");
        TapCharacter("Flag01");
        Run("wait 0.5");
        Tap("Yes Btn");
        Run("wait 0.5");
        ASSERT_TRUE(KZUICharacterUnlockSharePanel::Instance()->IsShown());
    }
    bool Covered(const std::string& button) {
        rt::Node* fg = game->GetEngine().Root().Find(
            "Main/UI Container/Character Unlock Share Panel/Content Container/Content/" + button + "/Fg");
        EXPECT_NE(fg, nullptr) << button;
        return fg != nullptr && fg->ActiveSelf();
    }
    std::vector<std::string> ShareTypes() {
        std::vector<std::string> types;
        for (const nlohmann::json& e : Events())
            if (e["event"] == "Share") types.push_back(e["params"]["ShareType"]);
        return types;
    }
    std::vector<std::string> SavedTexts() {
        std::vector<std::string> texts;
        if (!std::filesystem::exists(dir / "pictures")) return texts;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(dir / "pictures"))
            if (entry.path().extension() == ".txt") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::ifstream in(file);
            std::stringstream text;
            text << in.rdbuf();
            texts.push_back(text.str());
        }
        return texts;
    }
};

TEST_F(CharacterUnlockShareTest, EachButtonSharesAndTheEventNamesItsKind) {
    rt::OpenUrlRecorder opened;
    BuyAFlag();
    EXPECT_FALSE(Covered("TW Btn"));
    EXPECT_FALSE(Covered("FB Btn"));
    Tap("TW Btn");
    Tap("FB Btn");
    Tap("Share Sheet Btn");
    EXPECT_EQ(ShareTypes(), (std::vector<std::string>{"Twitter", "Facebook", "Native"}));
    ASSERT_EQ(opened.Urls().size(), 2u) << "the sheet opens no web page";
    EXPECT_EQ(
        opened.Urls()[0],
        "https://twitter.com/intent/tweet?text=I%20just%20unlocked%20a%20new%20character%20in%20%23RoadTrot"
        "&url=https%3A%2F%2Froadtrot.example");
    EXPECT_EQ(opened.Urls()[1].rfind(
                  "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Froadtrot.example", 0),
              0u);
    const std::vector<std::string> texts = SavedTexts();
    ASSERT_EQ(texts.size(), 3u) << "three shares, three files: none overwritten";
    for (const std::string& text : texts)
        EXPECT_EQ(text, "I just unlocked a new character in #RoadTrot https://roadtrot.example\n");

    // Back: the character screen with the new flag worn.
    Run("key escape");
    Run("wait 0.5");
    EXPECT_EQ(Panels(), (std::vector<std::string>{"Home Panel", "Character Panel"}));
    ASSERT_NE(Catalogue()->selectedItemBtn, nullptr);
    EXPECT_EQ(Catalogue()->selectedItemBtn->GetCharacterName(), "Flag01");
    EXPECT_EQ(CubeFrame(0), "Textures/Character/Flag/01");
}

TEST_F(CharacterUnlockShareTest, ANetworkThisDeviceLacksShowsItsCoverAndSharesNothing) {
    std::ifstream in(std::string(RT_SOURCE_ASSETS) + "/settings.json");
    nlohmann::json settings = nlohmann::json::parse(in);
    settings["share"]["facebookAvailable"] = false;
    ASSERT_TRUE(rt::Settings::Current().LoadText(settings.dump(), "test settings"));
    rt::OpenUrlRecorder opened;
    BuyAFlag();
    EXPECT_TRUE(Covered("FB Btn"));
    EXPECT_FALSE(Covered("TW Btn"));
    Run("tap FB Btn");  // the cover takes the tap
    EXPECT_TRUE(ShareTypes().empty());
    EXPECT_TRUE(opened.Urls().empty());
    EXPECT_TRUE(SavedTexts().empty());
    Tap("TW Btn");
    Tap("Share Sheet Btn");
    EXPECT_EQ(ShareTypes(), (std::vector<std::string>{"Twitter", "Native"}));
}

}  // namespace
}  // namespace character_test
