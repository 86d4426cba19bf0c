#pragma once
// The first simulated ad network: started with an application id; banner views (also used for
// the medium rectangle), interstitials and one shared rewarded-video object. Its behaviour (on,
// fill rate, load delay, failure rate) comes from the settings under "ads.networkA".
#include <array>
#include <memory>
#include <string>

#include "platform/services/SimAdBannerView.h"
#include "platform/services/SimAdInterstitial.h"
#include "platform/services/SimAdRewardedVideo.h"
#include "platform/services/SimAdSettings.h"

namespace rt {

class SimAdNetworkA {
public:
    static constexpr const char* SettingsKey = "ads.networkA";

    SimAdNetworkA();
    ~SimAdNetworkA();
    SimAdNetworkA(const SimAdNetworkA&) = delete;
    SimAdNetworkA& operator=(const SimAdNetworkA&) = delete;

    static SimAdNetworkA* Current() { return current_; }

    // Reads the settings and starts; an empty id is refused with an error line.
    bool Initialize(const std::string& appId);
    bool IsInitialized() const { return initialized_; }
    const SimAdSettings& GetSettings() const { return settings_; }
    SimAdSettings& MutableSettings() { return settings_; }

    std::unique_ptr<SimAdBannerView> CreateBannerView(const char* format, const std::string& unitId,
                                                      glm::vec2 sizeUnits, SimAdBannerView::Position position,
                                                      glm::vec2 topLeftUnits = {0.0f, 0.0f});
    // A fresh interstitial object; DestroyInterstitial gives it back. Objects are pooled (made at
    // Initialize), so the game may replace one during play without touching the heap.
    SimAdInterstitial* CreateInterstitial(const std::string& unitId);
    void DestroyInterstitial(SimAdInterstitial* interstitial);
    SimAdRewardedVideo& RewardedVideo();

private:
    static inline SimAdNetworkA* current_ = nullptr;
    SimAdSettings settings_;
    bool initialized_ = false;
    std::unique_ptr<SimAdRewardedVideo> rewardedVideo_;
    // The shown one, the one it replaced (its close may still be running) and a spare.
    static constexpr int InterstitialPoolSize = 3;
    std::array<std::unique_ptr<SimAdInterstitial>, InterstitialPoolSize> interstitials_;
    std::array<bool, InterstitialPoolSize> interstitialInUse_{};
};

}  // namespace rt
