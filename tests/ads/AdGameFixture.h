#pragma once
// The whole game for the ad tests: the result fixture's runs, with the ad networks in the manual
// mode (nothing loads until a test says "ads load ..."), and short reads of "get ads".
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "ads/KZADBannerManager.h"
#include "ads/KZADInterstitialManager.h"
#include "ads/KZADMRecManager.h"
#include "ads/KZADManager.h"
#include "ads/KZADRewardVideoManager.h"
#include "ui/KZUIScreenBlockBtn.h"
#include "ui/result/ResultGameFixture.h"

namespace ads_test {

class AdGameFixture : public result_test::ResultGameFixture {
protected:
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
};

}  // namespace ads_test
