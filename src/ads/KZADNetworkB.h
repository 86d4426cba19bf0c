#pragma once
// The second network's adapter: interstitial videos and rewarded videos, both of placements the
// network keeps ready by itself (no Create or Fetch of its own). It reports no clicks. The game
// id is a setting ("ads.networkB.gameId").
#include <string>

#include "ads/KZADFrame.h"

class KZADNetworkB : public KZADFrame {
public:
    static constexpr const char* rewardZoneID = "rewardedVideo";
    static constexpr const char* videoZoneID = "video";
    std::string gameId;

    // On its first frame: starts the network with the game id.
    void Start() override;

    bool HasInterstitial() override;
    void ShowInterstitial() override;
    bool HasRewardVideo() override;
    void ShowRewardVideo() override;

    const char* NetworkName() const override { return "B"; }
};
