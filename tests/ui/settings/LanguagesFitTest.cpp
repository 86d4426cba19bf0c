// Every screen in every language: each bound text has its translation and fits its box, and
// the screens render. A longer word in one language is the usual way a text spills out.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "../ViewLayoutCheck.h"
#include "daily/KZUIDailyRewardContentItem.h"
#include "platform/driver/Driver.h"
#include "platform/render/ShotCommand.h"
#include "platform/scene/Node.h"
#include "platform/services/Localization.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"
#include "ui/KZUIContainer.h"
#include "ui/KZUIScenePanel.h"
#include "ui/settings/AccessOptions.h"
#include "ui/settings/KZUIAccessibilityPanel.h"
#include "world/play/PlayPrompt.h"

namespace {

class LanguagesFitTest : public rt::test::GameFixture {
protected:
    LanguagesFitTest() : driver(std::make_unique<rt::Driver>(game->GetEngine())) {
        rt::AddShotCommand(*driver, game->GetEngine());
        game->AddDriverCommands(*driver);
    }
    ~LanguagesFitTest() override { driver.reset(); }
    nlohmann::json Run(const std::string& line) { return nlohmann::json::parse(driver->Execute(line)); }

    static std::string Overflow(rt::Text& text) { return ui_test::TextOverflow(text); }
    // Whether a text without a term is drawn larger than its own size at the player's larger
    // text size, as far as a title's size (bound texts fit themselves, and may come down).
    static bool Grows(rt::Text& text) {
        const auto* localized = text.GetNode()->GetComponent<rt::LocalizedText>();
        if (rt::Text::SizeScale() == 1.0f || (localized != nullptr && !localized->term.empty()) ||
            text.fontSize >= rt::Text::kLargeFontSize)
            return true;
        return text.ShownFontSize() > text.fontSize;
    }

    // Every bound text of every screen (shown or not) in the current language.
    void CheckEveryText(const std::string& language) {
        std::vector<rt::LocalizedText*> bound;
        game->GetEngine().Root().GetComponentsInChildren(bound, true);
        ASSERT_GT(bound.size(), 30u);
        for (rt::LocalizedText* localized : bound) {
            if (localized->term.empty()) continue;  // a text that is a bare number just now
            rt::Text* text = localized->GetNode()->GetComponent<rt::Text>();
            ASSERT_NE(text, nullptr) << localized->GetNode()->Path();
            EXPECT_TRUE(rt::Localization::Current().Has(localized->term))
                << language << ": no \"" << localized->term << "\" (" << localized->GetNode()->Path() << ")";
            EXPECT_NE(text->text, localized->term) << language << ": " << localized->GetNode()->Path();
            localized->Fit();  // what showing the screen does
            const std::string overflow = Overflow(*text);
            EXPECT_TRUE(overflow.empty()) << language << ": \"" << text->text << "\" at "
                                          << localized->GetNode()->Path() << ": " << overflow;
        }
        // Numbers and texts put together in code (no term): at the larger text sizes each is drawn
        // larger than its size (unless it is as large as a title already), and fits as it stands.
        std::vector<rt::Text*> everyText;
        game->GetEngine().Root().GetComponentsInChildren(everyText, true);
        int codeBuilt = 0;
        for (rt::Text* text : everyText) {
            const auto* localized = text->GetNode()->GetComponent<rt::LocalizedText>();
            if (localized != nullptr && !localized->term.empty()) continue;
            ++codeBuilt;
            const std::string overflow = Overflow(*text);
            EXPECT_TRUE(overflow.empty()) << language << ": \"" << text->text << "\" at "
                                          << text->GetNode()->Path() << ": " << overflow;
            EXPECT_TRUE(Grows(*text)) << language << ": \"" << text->text << "\" at "
                                      << text->GetNode()->Path() << " keeps its size";
        }
        EXPECT_GT(codeBuilt, 30);
        // Texts put together in code when they are shown: the wave banner (the word and a
        // two-digit wave, or the longest stage name), the broken stage's message in the dialog,
        // and the daily reward's timers at their widest in each of their forms.
        const std::pair<const char*, std::string> built[] = {
            {"Play Panel/Wave Info/Stand Up Text",
             std::string(rt::Localization::Current().Get("Play/Wave")) + "88"},
            {"Play Panel/Wave Info/Stand Up Text", "Lv 1-16"},
            {"Dialog Panel/Card/Message", std::string(rt::Localization::Current().Get("Stage/Unplayable"))},
            {"Sudden Reward Ad Panel/Content Container/Content/Coin Amount", "+ 100"},
            {"Reward Content Item 0/Time Text", KZUIDailyRewardContentItem::GetStringTime(3599.0f)},
            {"Reward Content Item 0/Time Text", KZUIDailyRewardContentItem::GetStringTime(86399.0f)},
            {"Reward Content Item 0/Time Text", KZUIDailyRewardContentItem::GetStringTime(604799.0f)},
            {"Tuto Container/Prompt", PlayPromptText(rt::InputDevice::Keyboard)},
            {"Tuto Container/Prompt", PlayPromptText(rt::InputDevice::Gamepad)},
            {"Pause Container/Prompt", PlayPromptText(rt::InputDevice::Keyboard)},
            {"Accessibility Panel/Run Key Row/Value Btn/Text", "Backspace"},
            {"Accessibility Panel/Run Key Row/Value Btn/Text",
             std::string(rt::Localization::Current().Get("Access/PressKey"))}};
        std::vector<rt::Text*> texts;
        game->GetEngine().Root().GetComponentsInChildren(texts, true);
        for (const auto& [path, shown] : built) {
            int found = 0;
            for (rt::Text* text : texts) {
                if (text->GetNode()->Path().find(path) == std::string::npos) continue;
                ++found;
                const std::string saved = text->text;
                text->SetText(shown);
                // At a larger text size a bound text fits itself again when it changes.
                if (rt::Text::SizeScale() != 1.0f)
                    if (auto* localized = text->GetNode()->GetComponent<rt::LocalizedText>())
                        localized->Fit();
                EXPECT_TRUE(Overflow(*text).empty())
                    << language << ": \"" << shown << "\" " << Overflow(*text);
                EXPECT_TRUE(Grows(*text))
                    << language << ": \"" << shown << "\" at " << path << " keeps its size";
                text->SetText(saved);
            }
            EXPECT_EQ(found, 1) << path;
        }
        // Texts that take one of several terms when they are shown: the promoted game's name and
        // line (each game's in turn), and the stage preview's traffic and rules (allowed or not).
        const std::string crossPromo =
            "Main/UI Container/Result Panel/Lure Container/Cross Promo Container/Info/";
        const std::string preview = "Main/UI Container/Stage Preview Panel/Card/";
        const std::pair<std::string, std::vector<std::string>> switching[] = {
            {crossPromo + "Title",
             {"CrossPromo/PromoGameA Title", "CrossPromo/PromoGameB Title", "CrossPromo/PromoGameC Title"}},
            {crossPromo + "Desc",
             {"CrossPromo/PromoGameA Desc", "CrossPromo/PromoGameB Desc", "CrossPromo/PromoGameC Desc"}},
            {preview + "Arrow Dir Text", {"Stage/One Way", "Stage/Two Way"}},
            {preview + "Accel Row/Accel Title", {"Stage/Run Allowed", "Stage/Run Forbidden"}},
            {preview + "Brake Row/Brake Title", {"Stage/Brake Allowed", "Stage/Brake Forbidden"}}};
        for (const auto& [path, terms] : switching) {
            rt::Node* node = game->GetEngine().Root().Find(path);
            ASSERT_NE(node, nullptr) << path;
            auto* localized = node->GetComponent<rt::LocalizedText>();
            ASSERT_NE(localized, nullptr) << path;
            const std::string saved = localized->term;
            for (const std::string& term : terms) {
                localized->SetTerm(term);
                localized->Fit();
                rt::Text* text = node->GetComponent<rt::Text>();
                EXPECT_TRUE(rt::Localization::Current().Has(localized->term))
                    << language << ": " << localized->term;
                EXPECT_TRUE(Overflow(*text).empty())
                    << language << ": \"" << text->text << "\" at " << path << ": " << Overflow(*text);
            }
            localized->SetTerm(saved);
        }
        EXPECT_TRUE(rt::Localization::Current().MissingTerms().empty()) << language;
    }

    std::unique_ptr<rt::Driver> driver;
};

TEST_F(LanguagesFitTest, EveryScreenInEveryLanguageHasItsTextsAndTheyFit) {
    Run("wait 6");
    const std::filesystem::path shots = dir / "shots";
    std::filesystem::create_directories(shots);
    const auto& languages = rt::Localization::Current().Languages();
    ASSERT_GE(languages.size(), 6u);
    for (const auto& language : languages) {
        SCOPED_TRACE(language.name);
        ASSERT_TRUE(rt::Localization::Current().SetCurrentLanguage(language.name));
        Run("frames 1");
        CheckEveryText(language.name);
        // The screens this language shows, drawn.
        EXPECT_EQ(Run("shot " + (shots / (language.code + "-home.png")).string())["ok"], true);
        Run("tap Settings Btn");
        Run("wait 0.5");
        EXPECT_EQ(Run("shot " + (shots / (language.code + "-settings.png")).string())["ok"], true);
        Run("tap Language Btn");
        Run("wait 0.5");
        const auto shot = Run("shot " + (shots / (language.code + "-language.png")).string());
        EXPECT_EQ(shot["ok"], true) << shot.dump();
        Run("key escape");
        Run("wait 0.5");
        Run("key escape");
        Run("wait 0.5");
        ASSERT_EQ(Run("get panels")["panels"], nlohmann::json::array({"Home Panel"}));
        // The stage grid and a stage's preview, then the character and daily screens.
        const std::vector<std::pair<std::vector<std::string>, std::string>> screens = {
            {{"Stage Btn", "Stage Item Btn 1"}, "stage"},
            {{"Character Btn"}, "characters"},
            {{"Daily Challenge Btn"}, "daily-challenge"},
            {{"Daily Reward Btn"}, "daily-reward"},
            {{"Shop Btn"}, "shop"}};
        for (const auto& [buttons, name] : screens) {
            Run("wait 1");  // the home buttons pop in again
            for (const std::string& button : buttons) {
                {
                    const auto reply = Run("tap " + button);
                    EXPECT_EQ(reply["hit"], button) << language.name << reply.dump();
                }
                Run("wait 0.8");
            }
            EXPECT_EQ(Run("shot " + (shots / (language.code + "-" + name + ".png")).string())["ok"], true);
            for (size_t i = 0; i < buttons.size(); ++i) {
                Run("key escape");
                Run("wait 0.8");
            }
            ASSERT_EQ(Run("get panels")["panels"], nlohmann::json::array({"Home Panel"})) << name;
        }
        // The sudden offer, opened over home as coming home opens it.
        KZUIContainer* ui = KZUIContainer::Instance();
        ui->suddenRewardAdPanel->Show();
        ui->homePanel->Hide(false);
        Run("wait 0.8");
        EXPECT_EQ(Run("shot " + (shots / (language.code + "-sudden-offer.png")).string())["ok"], true);
        Run("key escape");
        Run("wait 0.8");
        ASSERT_EQ(Run("get panels")["panels"], nlohmann::json::array({"Home Panel"})) << "sudden offer";
        // The question the back key asks on the home screen.
        Run("key escape");
        Run("wait 0.5");
        EXPECT_EQ(Run("shot " + (shots / (language.code + "-quit.png")).string())["ok"], true);
        EXPECT_EQ(Run("tap Cancel Btn")["hit"], "Cancel Btn");
        Run("wait 0.8");
        ASSERT_EQ(Run("get panels")["panels"], nlohmann::json::array({"Home Panel"})) << "quit dialog";
    }
}

// The player's larger text sizes: every bound text of every screen still fits in every language
// (the fit may set a long one smaller again, down to its limit).
TEST_F(LanguagesFitTest, EveryScreenInEveryLanguageFitsAtEveryTextSize) {
    Run("wait 6");
    for (const int percent : AccessOptions::TextSizes) {
        SCOPED_TRACE(std::to_string(percent) + " %");
        ASSERT_TRUE(AccessOptions::Current().SetTextSizePercent(percent));
        for (const auto& language : rt::Localization::Current().Languages()) {
            ASSERT_TRUE(rt::Localization::Current().SetCurrentLanguage(language.name));
            RefitEveryText();
            CheckEveryText(language.name + " at " + std::to_string(percent) + " %");
        }
    }
}

}  // namespace
