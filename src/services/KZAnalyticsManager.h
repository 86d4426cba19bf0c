#pragma once
// The one door of the game's analytics: every Part raises its events here, and the manager
// hands each to every registered sink (KZAnalytics) in registration order. Create registers the
// game's one sink, KZAnalyticsService. Created first among the services of the start-up's third
// step; with no manager in the scene, events are dropped.
//
// Nothing here touches the heap once Create has run: strings travel as views, and the stage name
// is built in a buffer of its own (a stage clear or a challenge completed in play costs no
// allocation).
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Singleton.h"
#include "platform/scene/Behaviour.h"
#include "services/KZAnalytics.h"

// "Lv 3-012": the level in plain digits, the stage number with at least three.
class KZAnalyticsStageName {
public:
    KZAnalyticsStageName(int stageLevel, int stageNum);
    std::string_view View() const { return {text_.data(), length_}; }

private:
    std::array<char, 32> text_{};
    std::size_t length_ = 0;
};

class KZAnalyticsManager : public rt::Behaviour, public rt::Singleton<KZAnalyticsManager> {
public:
    static constexpr std::string_view SiteStore = "KAZEMO-Store";
    static constexpr std::string_view SiteSite = "KAZEMO-Site";

    // The sinks, in registration order.
    std::vector<std::unique_ptr<KZAnalytics>> lAnalytics;

    KZAnalyticsManager() { lAnalytics.reserve(1); }

    // Registers the game's sink (once: a second Create keeps the first one).
    void Create();
    // Tests: one more sink after the game's.
    void AddAnalytics(std::unique_ptr<KZAnalytics> analytics) { lAnalytics.push_back(std::move(analytics)); }

    void Continue(int price);
    void BuyCharacter(std::string_view productName);
    void Progress(std::string_view progressStatus, std::string_view challengeType, int userLevel,
                  int percent);
    void StageClear(int stageLevel, int stageNum);
    void AdRewardVideoShow(std::string_view placement, std::string_view rewardType);
    void AdRewardVideoClick(std::string_view placement, std::string_view rewardType);
    void AdBannerClick(std::string_view placement);
    void AdMRecClick(std::string_view placement);
    void AdInterstitialShow(std::string_view placement);
    void AdInterstitialClick(std::string_view placement);
    void AdAppWallShow(std::string_view placement);
    void AdAppWallClick(std::string_view placement);
    void AdCrossPromoClick(std::string_view crossPromoType);
    void ClickKAZEMOStore();
    void ClickKAZEMOSite();
    void Share(std::string_view shareType);
    void LaunchWithLocalNotification();
    void LaunchWithRemoteNotification();
};
