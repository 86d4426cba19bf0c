#pragma once
// One analytics sink: the game's events as KZAnalyticsManager hands them to every registered
// sink. Every operation does nothing unless a sink overrides it. A string argument that is empty
// counts as missing (each sink decides what a missing value sends).
#include <string_view>

class KZAnalytics {
public:
    virtual ~KZAnalytics() = default;

    virtual void Continue(int price) {}
    virtual void BuyCharacter(std::string_view productName) {}
    virtual void Progress(std::string_view progressStatus, std::string_view challengeType, int userLevel,
                          int percent) {}
    virtual void StageClear(std::string_view stageName) {}
    virtual void AdRewardVideoShow(std::string_view placement, std::string_view rewardType) {}
    virtual void AdRewardVideoClick(std::string_view placement, std::string_view rewardType) {}
    virtual void AdBannerClick(std::string_view placement) {}
    virtual void AdMRecClick(std::string_view placement) {}
    virtual void AdInterstitialShow(std::string_view placement) {}
    virtual void AdInterstitialClick(std::string_view placement) {}
    virtual void AdAppWallShow(std::string_view placement) {}
    virtual void AdAppWallClick(std::string_view placement) {}
    virtual void AdCrossPromoClick(std::string_view crossPromoType) {}
    virtual void OpenUrl(std::string_view siteName) {}
    virtual void LaunchWithLocalNotification() {}
    virtual void LaunchWithRemoteNotification() {}
    virtual void Share(std::string_view shareType) {}
};
