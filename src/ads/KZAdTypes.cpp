/*
 * Turns the three advertising enums into fixed text, one switch for each. The results are string
 * literals, so callers neither free nor copy them to keep them. No switch has a default case,
 * which lets a compiler warn when a new enumerator is left without a name.
 */
#include "ads/KZAdTypes.h"

const char* ToString(KZAdPlacement placement) {
    switch (placement) {
        case KZAdPlacement::None: return "None";
        case KZAdPlacement::Always: return "Always";
        case KZAdPlacement::Home: return "Home";
        case KZAdPlacement::Result: return "Result";
        case KZAdPlacement::Shop: return "Shop";
        case KZAdPlacement::Continue: return "Continue";
        case KZAdPlacement::DailyRewardDelay: return "DailyRewardDelay";
        case KZAdPlacement::SuddenReward: return "SuddenReward";
        case KZAdPlacement::End: return "End";
    }
    // Reached only by a number outside the enum, for example a cast 20. Its text is the same as
    // that of the real None, so the two can't be told apart afterwards.
    return "None";
}

const char* ToString(KZAdRewardType rewardType) {
    switch (rewardType) {
        case KZAdRewardType::None: return "None";
        case KZAdRewardType::Continue: return "Continue";
        case KZAdRewardType::ShopCoin: return "ShopCoin";
        case KZAdRewardType::DailyRewardDelay_0: return "DailyRewardDelay_0";
        case KZAdRewardType::DailyRewardDelay_1: return "DailyRewardDelay_1";
        case KZAdRewardType::DailyRewardDelay_2: return "DailyRewardDelay_2";
        case KZAdRewardType::SuddenReward: return "SuddenReward";
        case KZAdRewardType::End: return "End";
    }
    return "None";
}

const char* ToString(KZADStatus status) {
    switch (status) {
        case KZADStatus::None: return "None";
        case KZADStatus::Loading: return "Loading";
        case KZADStatus::LoadFail: return "LoadFail";
        case KZADStatus::LoadSuccess: return "LoadSuccess";
        case KZADStatus::End: return "End";
    }
    return "None";
}
