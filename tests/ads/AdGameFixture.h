#pragma once
// The whole game for the ad tests: the result fixture's runs, with the ad networks in the manual
// mode (nothing loads until a test says "ads load ..."), short reads of "get ads", and the frame
// drawn for real to look at the ads in it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "ads/KZADBannerManager.h"
#include "ads/KZADInterstitialManager.h"
#include "ads/KZADMRecManager.h"
#include "ads/KZADManager.h"
#include "ads/KZADRewardVideoManager.h"
#include "platform/loop/Screen.h"
#include "platform/render/Image.h"
#include "platform/render/RenderFixture.h"
#include "platform/scene/Node.h"
#include "platform/services/SimAdSystem.h"
#include "platform/ui/RectTransform.h"
#include "ui/KZUIScreenBlockBtn.h"
#include "ui/result/ResultGameFixture.h"

namespace ads_test {

class AdGameFixture : public result_test::ResultGameFixture {
protected:
    explicit AdGameFixture(BackendFactory makeBackend = {}) : ResultGameFixture(std::move(makeBackend)) {}

    nlohmann::json Ads() { return Run("get ads")["ads"]; }
    std::string Music() { return Run("get music")["music"]; }
    bool Blocked() { return KZUIScreenBlockBtn::Instance()->IsShowing(); }
    static KZADRewardVideoManager* Video() { return KZADRewardVideoManager::Instance(); }
    static KZADBannerManager* Banner() { return KZADBannerManager::Instance(); }
    static KZADInterstitialManager* Interstitial() { return KZADInterstitialManager::Instance(); }

    // The home screen after start-up, both video networks set up.
    void ReachHome() {
        Run("wait 6");
        ASSERT_EQ(State(), "Home");
        ASSERT_EQ(Ads()["video"]["networks"].size(), 2u);
    }
    // Makes an interstitial ready on the network that joined first (the second joins 30 s later).
    void LoadFirstInterstitial() {
        const std::string first = Ads()["interstitial"]["networks"][0];
        ASSERT_EQ(Run("ads load " + std::string(first == "A" ? "a" : "b") + " interstitial")["ok"], true);
    }
    // Makes the network's rewarded video ready and starts it as a button would.
    void ShowVideo(const char* network, KZAdRewardType type, KZAdPlacement placement) {
        ASSERT_EQ(Run(std::string("ads load ") + network + " video")["ok"], true);
        ASSERT_TRUE(Video()->HasAd());
        Video()->ShowAd(placement, type);
        ASSERT_EQ(Ads()["card"]["kind"], "RewardedVideo");
    }

    // Whether the backend can draw a picture (the tests that look at one skip without).
    bool CanShoot() { return game->GetEngine().GetBackend().AcquireRenderer() != nullptr; }
    // Draws the frame into `picture` (kept under RT_SHOT_DIR as NAME.png when that is set).
    bool Shoot(const std::string& name) {
        return rt::test::CaptureGameFrame(game->GetEngine(), name, picture);
    }
    // The picture's colour at a point of an ads-layer element, as a fraction of its rectangle
    // from its top-left corner.
    rt::Color32 At(const std::string& path, glm::vec2 fraction) {
        rt::Node* node = rt::SimAdSystem::Current()->Layer()->Find(path);
        EXPECT_NE(node, nullptr) << path;
        if (node == nullptr) return {};
        glm::vec2 corners[4];
        node->GetComponent<rt::RectTransform>()->GetViewCorners(corners);
        const glm::vec2 p = corners[1] + (corners[3] - corners[1]) * fraction;
        return picture.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    rt::Image picture;
};

}  // namespace ads_test
