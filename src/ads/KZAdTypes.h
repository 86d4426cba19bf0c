#pragma once
// The advertising vocabulary of the whole game: where an ad is asked for, what a rewarded video
// pays, and the load state of one banner or rectangle inside a network adapter. The names go to
// analytics as text.
enum class KZAdPlacement { None = -1, Always, Home, Result, Shop, Continue, DailyRewardDelay, SuddenReward, End };

enum class KZAdRewardType {
    None = -1,
    Continue,
    ShopCoin,
    DailyRewardDelay_0,
    DailyRewardDelay_1,
    DailyRewardDelay_2,
    SuddenReward,
    End
};

enum class KZADStatus { None = -1, Loading, LoadFail, LoadSuccess, End };

const char* ToString(KZAdPlacement placement);
const char* ToString(KZAdRewardType rewardType);
const char* ToString(KZADStatus status);
