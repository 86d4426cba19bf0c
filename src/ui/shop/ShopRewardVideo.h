#pragma once
// Where the shop's and the sudden offer's video buttons reach the rewarded videos: whether one
// is loaded, and asking for one with its placement and reward type. The payout of a watched
// video (coins, the count-up) belongs to the rewarded-video side, not to these buttons.
#include "ads/KZAdTypes.h"

namespace shop {

struct RewardVideoHooks {
    bool (*hasAd)() = nullptr;
    void (*showAd)(KZAdPlacement placement, KZAdRewardType rewardType) = nullptr;
};
inline RewardVideoHooks rewardVideoHooks;

inline bool HasRewardVideo() {
    return rewardVideoHooks.hasAd != nullptr && rewardVideoHooks.hasAd();
}

inline void ShowRewardVideo(KZAdPlacement placement, KZAdRewardType rewardType) {
    if (rewardVideoHooks.showAd != nullptr) rewardVideoHooks.showAd(placement, rewardType);
}

}  // namespace shop
