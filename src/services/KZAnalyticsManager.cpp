/*
 * Passes the game's analytics events on to the registered sinks. Create has to run first, because
 * with an empty lAnalytics the loops do nothing and the event is lost without a sign. An event
 * method calls the sinks one after another before it returns, so the views it is given need to
 * stay valid only that long, unless a sink keeps them. Most events go to the sink method of the
 * same name; the two Click methods both arrive as OpenUrl, told apart by a fixed site name.
 */
#include "services/KZAnalyticsManager.h"

#include <algorithm>
#include <cstdio>

#include "services/KZAnalyticsService.h"

KZAnalyticsStageName::KZAnalyticsStageName(int stageLevel, int stageNum) {
    // The three digits are a minimum, not a limit: stage 7 of level 3 gives "Lv 3-007" and stage
    // 1234 gives "Lv 3-1234".
    const int length = std::snprintf(text_.data(), text_.size(), "Lv %d-%03d", stageLevel, stageNum);
    // snprintf returns the length the whole text needed, or a negative number on error. The limit
    // of 31 keeps View inside the text, and an error leaves the name empty.
    length_ = length > 0 ? std::min(static_cast<std::size_t>(length), text_.size() - 1) : 0;
}

void KZAnalyticsManager::Create() {
    // This asks whether there is any sink at all, so Create must come before AddAnalytics;
    // otherwise the game's own sink is not registered.
    if (!lAnalytics.empty()) return;
    lAnalytics.push_back(std::make_unique<KZAnalyticsService>());
}

void KZAnalyticsManager::Continue(int price) {
    // A sink must not register another one during an event: a growing vector would invalidate the
    // iterators of this loop.
    for (const auto& analytics : lAnalytics)
        analytics->Continue(price);
}

void KZAnalyticsManager::BuyCharacter(std::string_view productName) {
    for (const auto& analytics : lAnalytics)
        analytics->BuyCharacter(productName);
}

void KZAnalyticsManager::Progress(std::string_view progressStatus, std::string_view challengeType,
                                  int userLevel, int percent) {
    for (const auto& analytics : lAnalytics)
        analytics->Progress(progressStatus, challengeType, userLevel, percent);
}

void KZAnalyticsManager::StageClear(int stageLevel, int stageNum) {
    // Built once and kept until the loop ends, since the view each sink receives points into this
    // object's own buffer.
    const KZAnalyticsStageName name(stageLevel, stageNum);
    for (const auto& analytics : lAnalytics)
        analytics->StageClear(name.View());
}

void KZAnalyticsManager::AdRewardVideoShow(std::string_view placement, std::string_view rewardType) {
    for (const auto& analytics : lAnalytics)
        analytics->AdRewardVideoShow(placement, rewardType);
}

void KZAnalyticsManager::AdRewardVideoClick(std::string_view placement, std::string_view rewardType) {
    for (const auto& analytics : lAnalytics)
        analytics->AdRewardVideoClick(placement, rewardType);
}

void KZAnalyticsManager::AdBannerClick(std::string_view placement) {
    for (const auto& analytics : lAnalytics)
        analytics->AdBannerClick(placement);
}

void KZAnalyticsManager::AdMRecClick(std::string_view placement) {
    for (const auto& analytics : lAnalytics)
        analytics->AdMRecClick(placement);
}

void KZAnalyticsManager::AdInterstitialShow(std::string_view placement) {
    for (const auto& analytics : lAnalytics)
        analytics->AdInterstitialShow(placement);
}

void KZAnalyticsManager::AdInterstitialClick(std::string_view placement) {
    for (const auto& analytics : lAnalytics)
        analytics->AdInterstitialClick(placement);
}

void KZAnalyticsManager::AdAppWallShow(std::string_view placement) {
    for (const auto& analytics : lAnalytics)
        analytics->AdAppWallShow(placement);
}

void KZAnalyticsManager::AdAppWallClick(std::string_view placement) {
    for (const auto& analytics : lAnalytics)
        analytics->AdAppWallClick(placement);
}

void KZAnalyticsManager::AdCrossPromoClick(std::string_view crossPromoType) {
    for (const auto& analytics : lAnalytics)
        analytics->AdCrossPromoClick(crossPromoType);
}

void KZAnalyticsManager::ClickKAZEMOStore() {
    // The sinks receive the name of the site, not an address to open.
    for (const auto& analytics : lAnalytics)
        analytics->OpenUrl(SiteStore);
}

void KZAnalyticsManager::ClickKAZEMOSite() {
    for (const auto& analytics : lAnalytics)
        analytics->OpenUrl(SiteSite);
}

void KZAnalyticsManager::Share(std::string_view shareType) {
    for (const auto& analytics : lAnalytics)
        analytics->Share(shareType);
}

void KZAnalyticsManager::LaunchWithLocalNotification() {
    // Events are not queued, so a launch reported before Create has run is not delivered later.
    for (const auto& analytics : lAnalytics)
        analytics->LaunchWithLocalNotification();
}

void KZAnalyticsManager::LaunchWithRemoteNotification() {
    for (const auto& analytics : lAnalytics)
        analytics->LaunchWithRemoteNotification();
}
