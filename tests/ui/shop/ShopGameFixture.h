#pragma once
// A whole game at its home screen for the shop and the sudden offer, driven through the driver's
// taps, its simulated ad networks loading a rewarded video only when the test says so.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "ads/KZADManager.h"
#include "data/KZDataManager.h"
#include "platform/core/Random.h"
#include "platform/driver/Driver.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiSystem.h"
#include "support/GameFixture.h"
#include "ui/KZUIContainer.h"
#include "ui/KZUIScenePanel.h"

namespace shop_test {

class ShopGameFixture : public rt::test::GameFixture {
protected:
    ShopGameFixture() {
        driver = std::make_unique<rt::Driver>(game->GetEngine());
        game->AddDriverCommands(*driver);
        Run("wait 6");
    }
    ~ShopGameFixture() override { driver.reset(); }

    // Both networks answer their pending video loads (a network with none loading says so).
    void MakeVideoReady() {
        Run("ads load a video");
        Run("ads load b video");
    }
    // The rewarded video's card on screen, or null.
    nlohmann::json VideoCard() {
        const nlohmann::json card = Get("ads")["card"];
        return card.is_object() && card["kind"] == "RewardedVideo" ? card : nlohmann::json();
    }
    // What the last video was asked for: "Shop ShopCoin", "SuddenReward SuddenReward".
    std::string VideoRequest() {
        const nlohmann::json video = Get("ads")["video"];
        return video["placement"].get<std::string>() + " " + video["rewardType"].get<std::string>();
    }
    // The card watched to the end and closed; the payout follows one frame later.
    void WatchVideo() {
        ASSERT_EQ(Run("ads complete")["ok"], true);
        ASSERT_EQ(Run("ads close")["ok"], true);
        Run("frames 2");
    }

    nlohmann::json Run(const std::string& line) { return nlohmann::json::parse(driver->Execute(line)); }
    nlohmann::json Get(const std::string& name) { return Run("get " + name)[name]; }
    int Played(const char* clip) {
        const nlohmann::json sounds = Get("sounds");
        return sounds.contains(clip) ? sounds[clip].get<int>() : 0;
    }
    rt::Node* Element(const std::string& path) { return game->GetUi().FindElement(path); }
    bool Covered(const std::string& button) {
        rt::Node* node = Element(button);
        rt::Node* fg = node != nullptr ? node->Find("Fg") : nullptr;
        EXPECT_NE(fg, nullptr) << button;
        return fg != nullptr && fg->ActiveSelf();
    }
    bool Tappable(const std::string& name) {
        for (const auto& button : Get("buttons"))
            if (button["name"] == name) return true;
        return false;
    }

    // Coming home with the offer drawn for real: a video loaded, two games this launch and a
    // scripted draw of 0 (of 0..99; 20 or less draws the offer).
    void ArriveHomeWithTheOffer() {
        MakeVideoReady();
        game->GetData().StartPlayBeginState();
        game->GetData().StartPlayBeginState();
        rt::Random::PushScripted(0);
        KZADManager::Instance()->StartHomeState();
        EXPECT_EQ(rt::Random::ScriptedRemaining(), 0);
        rt::Random::ClearScripted();
        Run("wait 0.5");
    }
    // What coming home does when it draws the sudden offer: the offer over the home screen,
    // which stays on the stack, hidden.
    void OpenSuddenOffer() {
        KZUIContainer* ui = KZUIContainer::Instance();
        ui->suddenRewardAdPanel->Show();
        ui->homePanel->Hide(false);
        Run("wait 0.5");
    }

    std::unique_ptr<rt::Driver> driver;
};

}  // namespace shop_test
