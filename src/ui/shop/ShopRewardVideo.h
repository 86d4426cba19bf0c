#pragma once
// Where the shop's and the sudden offer's video buttons reach the rewarded videos: whether one
// is loaded now, and asking for one with its placement and reward type. The payout of a video
// watched to the end (the coins, the count-up on the bar) is the rewarded-video manager's.
#include "ads/KZADRewardVideoManager.h"
#include "ads/KZAdTypes.h"

namespace shop {

// A game without the rewarded-video manager has no video to offer.
inline bool HasRewardVideo() {
    KZADRewardVideoManager* video = KZADRewardVideoManager::Instance();
    return video != nullptr && video->HasAd();
}

inline void ShowRewardVideo(KZAdPlacement placement, KZAdRewardType rewardType) {
    if (KZADRewardVideoManager* video = KZADRewardVideoManager::Instance())
        video->ShowAd(placement, rewardType);
}

}  // namespace shop
