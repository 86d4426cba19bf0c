#pragma once
// The game's analytics sink: turns each game event into the named event and parameters of the
// platform's analytics service (rt::AnalyticsService::Current(), read at every event so that a
// test can put a recorder in its place). Integer parameters go as 64-bit integers, all others as
// strings; a missing "ChallengeType" or "ShareType" goes as "None", and a "Buy" or "OpenUrl"
// without its argument is not sent at all.
//
// At construction it asks the service whether it is ready; if not, it asks for the fix and,
// when that answers (on the main loop, a later frame), checks again: ready enables collection,
// still unready logs an error with the status. Events raised meanwhile are handed on all the
// same (the service keeps them until it collects).
#include <memory>

#include "platform/services/AnalyticsService.h"
#include "services/KZAnalytics.h"

class KZAnalyticsService final : public KZAnalytics {
public:
    static constexpr std::string_view MissingValue = "None";

    KZAnalyticsService();
    ~KZAnalyticsService() override;

    // Unavailable until the service's first answer.
    rt::AnalyticsDependencyStatus dependencyStatus = rt::AnalyticsDependencyStatus::UnavailableOther;
    bool HasAnswered() const { return hasAnswered_; }

    void Continue(int price) override;
    void BuyCharacter(std::string_view productName) override;
    void Progress(std::string_view progressStatus, std::string_view challengeType, int userLevel,
                  int percent) override;
    void StageClear(std::string_view stageName) override;
    void AdRewardVideoShow(std::string_view placement, std::string_view rewardType) override;
    void AdRewardVideoClick(std::string_view placement, std::string_view rewardType) override;
    void AdBannerClick(std::string_view placement) override;
    void AdMRecClick(std::string_view placement) override;
    void AdInterstitialShow(std::string_view placement) override;
    void AdInterstitialClick(std::string_view placement) override;
    void AdAppWallShow(std::string_view placement) override;
    void AdAppWallClick(std::string_view placement) override;
    void AdCrossPromoClick(std::string_view crossPromoType) override;
    void OpenUrl(std::string_view siteName) override;
    void LaunchWithLocalNotification() override;
    void LaunchWithRemoteNotification() override;
    void Share(std::string_view shareType) override;

private:
    void Answered(rt::AnalyticsService& service);
    // The fix's answer may come after this sink is gone; it then does nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool hasAnswered_ = false;
};
