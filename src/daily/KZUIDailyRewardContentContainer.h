#pragma once
// The three reward cards of the daily reward screen.
#include <array>

#include "platform/core/Singleton.h"
#include "platform/scene/Behaviour.h"

class KZUIDailyRewardContentItem;

class KZUIDailyRewardContentContainer : public rt::Behaviour,
                                        public rt::Singleton<KZUIDailyRewardContentContainer> {
public:
    std::array<KZUIDailyRewardContentItem*, 3> arrContentItem{};

    void Create();
    void CalcRemainingTime();
    void Show();
    void Hide();
    // The smallest remaining time of the three, each recomputed (seconds; 0 when one is ready).
    float GetSmallestDailyRewardItemRemaingTime();
    void AllowedNotification();
};
