#pragma once
// A whole game at its home screen for the shop and the sudden offer, driven through the driver's
// taps, with a rewarded video that the test makes ready and whose requests it counts.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/driver/Driver.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiSystem.h"
#include "support/GameFixture.h"
#include "ui/KZUIContainer.h"
#include "ui/KZUIScenePanel.h"
#include "ui/shop/ShopRewardVideo.h"

namespace shop_test {

struct VideoRequest {
    KZAdPlacement placement = KZAdPlacement::None;
    KZAdRewardType rewardType = KZAdRewardType::None;
};

class ShopGameFixture : public rt::test::GameFixture {
protected:
    ShopGameFixture() {
        videoReady = false;
        requests = 0;
        lastRequest = {};
        shop::rewardVideoHooks = {[] { return videoReady; },
                                  [](KZAdPlacement placement, KZAdRewardType rewardType) {
                                      ++requests;
                                      lastRequest = {placement, rewardType};
                                      videoReady = false;  // the loaded video is used up
                                  }};
        driver = std::make_unique<rt::Driver>(game->GetEngine());
        game->AddDriverCommands(*driver);
        Run("wait 6");
    }
    ~ShopGameFixture() override {
        shop::rewardVideoHooks = {};
        driver.reset();
    }

    void MakeVideoReady() { videoReady = true; }
    int Requests() const { return requests; }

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

    // What coming home does when it draws the sudden offer: the offer over the home screen,
    // which stays on the stack, hidden.
    void OpenSuddenOffer() {
        KZUIContainer* ui = KZUIContainer::Instance();
        ui->suddenRewardAdPanel->Show();
        ui->homePanel->Hide(false);
        Run("wait 0.5");
    }

    static inline bool videoReady = false;
    static inline int requests = 0;
    static inline VideoRequest lastRequest;
    std::unique_ptr<rt::Driver> driver;
};

}  // namespace shop_test
