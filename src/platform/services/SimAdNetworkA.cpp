/*
 * Hands out the ad objects of one network, all made with the same settings member. That member
 * starts disabled and is filled by Initialize, which also makes the interstitial pool, so it has
 * to run before CreateInterstitial can return one. Banners belong to the caller, while
 * interstitials and the rewarded video stay owned here.
 */
#include "platform/services/SimAdNetworkA.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace rt {

SimAdNetworkA::SimAdNetworkA() {
    settings_.enabled = false;  // until it is started
    current_ = this;
}

SimAdNetworkA::~SimAdNetworkA() {
    // A newer network may have taken the place already; then it must stay current.
    if (current_ == this) current_ = nullptr;
}

bool SimAdNetworkA::Initialize(const std::string& appId) {
    if (appId.empty()) {
        Log::Error(
            "ads: the first network needs an application id (setting ads.networkA.appId); it serves no ads");
        settings_.enabled = false;
        return false;
    }
    settings_ = SimAdSettings::Read(Settings::Current(), SettingsKey);
    initialized_ = true;
    for (auto& interstitial : interstitials_)
        if (!interstitial) interstitial = std::make_unique<SimAdInterstitial>(settings_);
    return true;
}

std::unique_ptr<SimAdBannerView> SimAdNetworkA::CreateBannerView(const char* format,
                                                                 const std::string& unitId,
                                                                 glm::vec2 sizeUnits,
                                                                 SimAdBannerView::Position position,
                                                                 glm::vec2 topLeftUnits) {
    return std::make_unique<SimAdBannerView>(format, settings_, unitId, sizeUnits, position, topLeftUnits);
}

SimAdInterstitial* SimAdNetworkA::CreateInterstitial(const std::string& unitId) {
    for (size_t i = 0; i < interstitials_.size(); ++i) {
        // The first free slot wins. Slots are empty until Initialize has run, and are passed over.
        if (interstitialInUse_[i] || !interstitials_[i]) continue;
        interstitialInUse_[i] = true;
        interstitials_[i]->Reset(unitId);
        return interstitials_[i].get();
    }
    Log::Error("ads: every interstitial of the first network is in use; give one back first");
    return nullptr;
}

void SimAdNetworkA::DestroyInterstitial(SimAdInterstitial* interstitial) {
    for (size_t i = 0; i < interstitials_.size(); ++i) {
        if (interstitials_[i].get() != interstitial) continue;
        // Drops the old subscribers and the ad at once, so the returned object keeps nothing of
        // its last user.
        interstitials_[i]->Reset({});
        interstitialInUse_[i] = false;
    }
}

SimAdRewardedVideo& SimAdNetworkA::RewardedVideo() {
    // Made at the first request and kept as long as the network, so the returned reference stays
    // good that long.
    if (!rewardedVideo_) rewardedVideo_ = std::make_unique<SimAdRewardedVideo>(settings_);
    return *rewardedVideo_;
}

}  // namespace rt
