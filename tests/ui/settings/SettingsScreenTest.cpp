// The settings and language screens in the whole game, through the driver's taps.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "data/KZDataManager.h"
#include "flow/KZGameManager.h"
#include "platform/driver/Driver.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/scene/Node.h"
#include "platform/services/Localization.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/KZSoundFXManager.h"
#include "support/GameFixture.h"
#include "ui/navi/KZUINaviContainer.h"
#include "ui/settings/KZUILanguagePanel.h"
#include "ui/settings/KZUILanguageScrollItemBtn.h"
#include "ui/settings/KZUISettingSystemBGMBtn.h"
#include "ui/settings/KZUISettingSystemSoundFXBtn.h"
#include "ui/settings/KZUISettingsBtn.h"
#include "ui/settings/KZUISettingsPanel.h"
#include "world/play/KZUIPlayPauseContainer.h"

namespace {

class SettingsScreenTest : public rt::test::GameFixture {
protected:
    SettingsScreenTest() { Attach(); }
    ~SettingsScreenTest() override { driver.reset(); }
    void Attach() {
        driver = std::make_unique<rt::Driver>(game->GetEngine());
        game->AddDriverCommands(*driver);
    }
    void Restart(const std::string& language = {}) {
        driver.reset();
        RestartGame(language);
        Attach();
    }
    nlohmann::json Run(const std::string& line) { return nlohmann::json::parse(driver->Execute(line)); }
    nlohmann::json Get(const std::string& name) { return Run("get " + name)[name]; }
    int Played(const char* clip) { return Get("sounds")[clip]; }
    bool Tappable(const std::string& name) {
        for (const auto& button : Get("buttons"))
            if (button["name"] == name) return true;
        return false;
    }
    glm::vec4 ItemColour(const char* language) {
        rt::Node* item = KZUILanguagePanel::Instance()->GetNode()->Find(
            std::string("Scroll View/Viewport/Content/") + language);
        return item->GetComponent<KZUILanguageScrollItemBtn>()->img->color;
    }
    void StartPlaying() {
        Run("wait 6");
        Run("tap Infinity Btn");
        Run("wait 2.8");
        Run("tap Close Btn");
        ASSERT_EQ(Get("state"), "Play");
    }

    std::unique_ptr<rt::Driver> driver;
};

// Play going on under the settings, the pause screen over them, or play resuming on the way to
// the language screen.
TEST_F(SettingsScreenTest, DuringPlayTheScreensKeepThePauseUntilTheSettingsHaveFadedOut) {
    StartPlaying();
    Run("tap Settings Btn");
    EXPECT_EQ(Get("timeScale"), 0.0);
    EXPECT_FALSE(KZUIPlayPauseContainer::Instance()->IsShown()) << "no pause overlay";
    EXPECT_EQ(Get("panels"), nlohmann::json::array({"Play Panel", "Settings Panel"}));
    Run("wait 0.5");
    Run("tap Language Btn");
    Run("wait 1");
    EXPECT_EQ(Get("timeScale"), 0.0) << "the language screen keeps the pause";
    Run("key escape");
    Run("wait 0.5");
    EXPECT_EQ(Get("panels"), nlohmann::json::array({"Play Panel", "Settings Panel"}));
    EXPECT_EQ(Get("timeScale"), 0.0);
    Run("key escape");
    Run("wait 0.2");
    EXPECT_EQ(Get("timeScale"), 0.0) << "still fading out";
    Run("wait 0.2");
    EXPECT_EQ(Get("timeScale"), 1.0) << "resumed when the fade-out has ended";
    EXPECT_FALSE(KZUIPlayPauseContainer::Instance()->IsShown());
    EXPECT_EQ(Get("panels"), nlohmann::json::array({"Play Panel"}));
}

// Closing the settings ending a pause they did not take: the pause card's (the back key's, or a
// window sent to the background while they were open) or the first run's tutorial card's.
TEST_F(SettingsScreenTest, ClosingTheSettingsLeavesAPauseTheyDidNotTakeToItsOwner) {
    const auto openAndCloseSettings = [this](bool viaLanguage) {
        ASSERT_EQ(Run("tap Settings Btn")["hit"], "Settings Btn");
        Run("wait 0.5");
        if (viaLanguage) {
            Run("tap Language Btn");
            Run("wait 0.5");
            Run("key escape");
            Run("wait 0.5");
        }
        Run("key escape");
        Run("wait 0.5");
    };
    Run("wait 6");
    KZUIPlayPauseContainer* pause = KZUIPlayPauseContainer::Instance();
    Run("tap Infinity Btn");
    Run("wait 2.8");
    ASSERT_EQ(Get("panels"), nlohmann::json::array({"Play Panel", "Tuto Container"}));
    openAndCloseSettings(false);
    EXPECT_EQ(Get("panels"), nlohmann::json::array({"Play Panel", "Tuto Container"}));
    EXPECT_EQ(Get("timeScale"), 0.0) << "the tutorial card holds the game";
    Run("wait 0.5");
    EXPECT_FALSE(Tappable("Back Btn")) << "a back button over play would take the play screen away";
    ASSERT_EQ(Run("tap Close Btn")["hit"], "Close Btn");
    EXPECT_EQ(Get("timeScale"), 1.0);

    Run("key escape");
    ASSERT_TRUE(pause->IsShown());
    for (const bool viaLanguage : {false, true}) {
        SCOPED_TRACE(viaLanguage ? "through the language screen" : "straight back");
        openAndCloseSettings(viaLanguage);
        EXPECT_EQ(Get("panels"), nlohmann::json::array({"Play Panel"}));
        EXPECT_EQ(Get("timeScale"), 0.0);
        EXPECT_TRUE(pause->IsShown()) << "the pause card is up again";
    }
    ASSERT_EQ(Run("tap Pause Container")["hit"], "Pause Container");
    EXPECT_EQ(Get("timeScale"), 1.0) << "and it still resumes";
    EXPECT_FALSE(pause->IsShown());

    // Away to the background with the settings open: coming back, the pause card holds the game.
    Run("tap Settings Btn");
    Run("wait 0.5");
    KZGameManager::Instance()->OnApplicationPause(true);
    KZGameManager::Instance()->OnApplicationPause(false);
    Run("key escape");
    Run("wait 0.5");
    EXPECT_EQ(Get("timeScale"), 0.0);
    EXPECT_TRUE(pause->IsShown());
}

// A click heard while the effects are off, none when they come on, or a second settings screen.
TEST_F(SettingsScreenTest, SoundSwitchClicksOnlyWhenSwitchedOnAndTheOpenSettingsRefuseTheButton) {
    Run("wait 6");
    Run("tap Settings Btn");
    EXPECT_EQ(Played("uiClickNormal"), 1);
    Run("wait 0.5");
    // A tap that reaches the settings button while the screen is open (as the buttons swap).
    KZUINaviContainer::Instance()->settingsBtn->OnClick();
    EXPECT_EQ(Played("uiClickWarning"), 1);
    EXPECT_EQ(Played("uiClickNormal"), 1);

    KZUISettingSystemSoundFXBtn* sfxBtn = KZUISettingsPanel::Instance()->sfxBtn;
    sfxBtn->OnClick();  // off
    EXPECT_TRUE(KZSoundFXManager::Instance()->isMute);
    EXPECT_TRUE(game->GetData().GetSoundFXMute()) << "stored at once";
    EXPECT_EQ(Played("uiClickNormal"), 1);
    sfxBtn->OnClick();  // on
    EXPECT_FALSE(game->GetData().GetSoundFXMute());
    EXPECT_EQ(Played("uiClickNormal"), 2);

    // The music switch clicks either way (the effects are on) and keeps its flag.
    EXPECT_EQ(Run("tap Settings Panel/Music Row/Switch")["hit"], "Switch");
    EXPECT_EQ(Played("uiClickNormal"), 3);
    EXPECT_TRUE(game->GetData().GetBGMMute());
    EXPECT_EQ(Get("music"), "Muted");
    const KZUISettingSystemBGMBtn* bgmBtn = KZUISettingsPanel::Instance()->bgmBtn;
    ASSERT_NE(bgmBtn->turnOffSprite.texture, bgmBtn->turnOnSprite.texture);
    EXPECT_EQ(bgmBtn->img->sprite.texture, bgmBtn->turnOffSprite.texture);
}

// The wrong item lit, a choice that waits for a restart, or a choice forgotten.
TEST_F(SettingsScreenTest, CurrentLanguageStartsLitAChoiceSwitchesAtOnceAndIsRemembered) {
    Run("wait 6");
    EXPECT_EQ(rt::Localization::Current().CurrentLanguage(), "English");
    Run("tap Settings Btn");
    Run("wait 0.5");
    Run("tap Language Btn");
    Run("wait 0.5");
    EXPECT_EQ(ItemColour("English"), KZUILanguageScrollItemBtn::onColor);
    EXPECT_EQ(ItemColour("Deutsch"), KZUILanguageScrollItemBtn::offColor);
    Run("tap Deutsch");
    EXPECT_EQ(rt::Localization::Current().CurrentLanguage(), "Deutsch");
    EXPECT_EQ(ItemColour("Deutsch"), KZUILanguageScrollItemBtn::onColor);
    EXPECT_EQ(ItemColour("English"), KZUILanguageScrollItemBtn::offColor);
    const rt::Text* title = KZUILanguagePanel::Instance()->GetNode()->Find("Title")->GetComponent<rt::Text>();
    EXPECT_EQ(title->text, "SPRACHE") << "bound texts change at once";

    Restart();
    Run("wait 6");
    EXPECT_EQ(rt::Localization::Current().CurrentLanguage(), "Deutsch") << "remembered";
    Run("tap Settings Btn");
    Run("wait 0.5");
    Run("tap Language Btn");
    Run("wait 0.5");
    EXPECT_EQ(ItemColour("Deutsch"), KZUILanguageScrollItemBtn::onColor);

    // The command line wins over the remembered choice, and is remembered in turn.
    Restart("ru_RU.UTF-8");
    Run("wait 6");
    EXPECT_EQ(rt::Localization::Current().CurrentLanguage(), "Русский");
    Restart();
    Run("wait 6");
    EXPECT_EQ(rt::Localization::Current().CurrentLanguage(), "Русский");
}

}  // namespace
