/*
 * Each event method looks up the platform service at the moment of the call and makes at most one
 * LogEvent call; with no service the event is dropped. The constructor runs the readiness check,
 * and when the service is not ready it leaves a callback that ends in Answered. Both paths record
 * the outcome in dependencyStatus and hasAnswered_, but the event methods never consult these, so
 * events do not wait for the answer.
 */
#include "services/KZAnalyticsService.h"

#include <cstdint>
#include <string>

#include "platform/core/Log.h"

namespace {
rt::AnalyticsService* Sdk() {
    return rt::AnalyticsService::Current();
}

// Returns a view, not a copy: either the caller's own text or the static constant, so it lives as
// long as the argument does. An empty type becomes "None".
std::string_view OrMissing(std::string_view value) {
    return value.empty() ? KZAnalyticsService::MissingValue : value;
}

// Shared by the ad events whose only parameter is the placement. An empty placement is sent as it
// is, without the "None" replacement.
void SendPlacement(std::string_view eventName, std::string_view placement) {
    if (rt::AnalyticsService* sdk = Sdk()) sdk->LogEvent(eventName, {{"Placement", placement}});
}
}  // namespace

KZAnalyticsService::KZAnalyticsService() {
    rt::AnalyticsService* sdk = Sdk();
    // Without a service there is no later retry: the status stays UnavailableOther and
    // HasAnswered() stays false, though events still go out once a service is set.
    if (sdk == nullptr) return;
    dependencyStatus = sdk->CheckDependencies();
    if (dependencyStatus == rt::AnalyticsDependencyStatus::Available) {
        hasAnswered_ = true;
        sdk->SetCollectionEnabled(true);
        return;
    }
    // The callback holds only a weak pointer, so it does not keep alive_ from expiring with this
    // object. The test must come before any use of `this`.
    std::weak_ptr<bool> alive = alive_;
    sdk->FixDependenciesAsync([this, alive, sdk] {
        if (alive.expired()) return;
        Answered(*sdk);
    });
}

KZAnalyticsService::~KZAnalyticsService() = default;

// The answer is marked as received whatever the second check says. HasAnswered() therefore means
// that the check is over, and dependencyStatus tells whether collection was enabled.
void KZAnalyticsService::Answered(rt::AnalyticsService& sdk) {
    hasAnswered_ = true;
    dependencyStatus = sdk.CheckDependencies();
    if (dependencyStatus == rt::AnalyticsDependencyStatus::Available) {
        sdk.SetCollectionEnabled(true);
    } else {
        rt::Log::Error(
            "\n\n ********* KAZEMO Error ********** \n KZAnalyticsService: could not resolve all "
            "analytics dependencies: " +
            std::string(ToString(dependencyStatus)));
    }
}

void KZAnalyticsService::Continue(int price) {
    if (rt::AnalyticsService* sdk = Sdk())
        sdk->LogEvent("Continue", {{"price", static_cast<int64_t>(price)}});
}

void KZAnalyticsService::BuyCharacter(std::string_view productName) {
    if (productName.empty()) return;
    if (rt::AnalyticsService* sdk = Sdk()) sdk->LogEvent("Buy", {{"Product", productName}});
}

void KZAnalyticsService::Progress(std::string_view, std::string_view challengeType, int userLevel, int) {
    // The status and the percent are not sent: a start and a completion read the same.
    if (rt::AnalyticsService* sdk = Sdk())
        sdk->LogEvent("Progress", {{"ChallengeType", OrMissing(challengeType)},
                                   {"UserLevel", static_cast<int64_t>(userLevel)}});
}

// Unlike a purchase or an opened site, an empty stage name is still sent.
void KZAnalyticsService::StageClear(std::string_view stageName) {
    if (rt::AnalyticsService* sdk = Sdk()) sdk->LogEvent("StageClear", {{"Stage", stageName}});
}

void KZAnalyticsService::AdRewardVideoShow(std::string_view placement, std::string_view rewardType) {
    if (rt::AnalyticsService* sdk = Sdk())
        sdk->LogEvent("AdRewardVideoShow", {{"Placement", placement}, {"RewardType", rewardType}});
}

void KZAnalyticsService::AdRewardVideoClick(std::string_view placement, std::string_view rewardType) {
    if (rt::AnalyticsService* sdk = Sdk())
        sdk->LogEvent("AdRewardVideoClick", {{"Placement", placement}, {"RewardType", rewardType}});
}

void KZAnalyticsService::AdBannerClick(std::string_view placement) {
    SendPlacement("AdBannerClick", placement);
}
void KZAnalyticsService::AdMRecClick(std::string_view placement) {
    SendPlacement("AdMRecClick", placement);
}
void KZAnalyticsService::AdInterstitialShow(std::string_view placement) {
    SendPlacement("AdInterstitialShow", placement);
}
void KZAnalyticsService::AdInterstitialClick(std::string_view placement) {
    SendPlacement("AdInterstitialClick", placement);
}
void KZAnalyticsService::AdAppWallShow(std::string_view placement) {
    SendPlacement("AdAppWallShow", placement);
}
void KZAnalyticsService::AdAppWallClick(std::string_view placement) {
    SendPlacement("AdAppWallClick", placement);
}

void KZAnalyticsService::AdCrossPromoClick(std::string_view crossPromoType) {
    if (rt::AnalyticsService* sdk = Sdk())
        sdk->LogEvent("AdCrossPromoClick", {{"CrossPromoType", crossPromoType}});
}

void KZAnalyticsService::OpenUrl(std::string_view siteName) {
    if (siteName.empty()) return;
    if (rt::AnalyticsService* sdk = Sdk()) sdk->LogEvent("OpenUrl", {{"Site", siteName}});
}

// Both launch events share the name "LaunchWith" and differ only in NotiType.
void KZAnalyticsService::LaunchWithLocalNotification() {
    if (rt::AnalyticsService* sdk = Sdk())
        sdk->LogEvent("LaunchWith", {{"NotiType", std::string_view("Local")}});
}

void KZAnalyticsService::LaunchWithRemoteNotification() {
    if (rt::AnalyticsService* sdk = Sdk())
        sdk->LogEvent("LaunchWith", {{"NotiType", std::string_view("Remote")}});
}

void KZAnalyticsService::Share(std::string_view shareType) {
    if (rt::AnalyticsService* sdk = Sdk()) sdk->LogEvent("Share", {{"ShareType", OrMissing(shareType)}});
}
