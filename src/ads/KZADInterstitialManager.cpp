#include "ads/KZADInterstitialManager.h"

#include <string>

#include "platform/core/Random.h"
#include "platform/services/AnalyticsService.h"

void KZADInterstitialManager::Start() {
    isShown = false;
    StartRoutine("EnuInit", EnuInit());
}

rt::Routine KZADInterstitialManager::EnuInit() {
    BeginAdFrameList();
    int network = rt::Random::Range(0, 2);
    for (int k = 0; k < 2; ++k) {
        CreateAdFrame(network);
        network = (network + 1) % 2;
        co_await rt::Wait(FirstNetworkJoinSeconds + NextNetworkJoinSeconds * static_cast<float>(k));
    }
}

bool KZADInterstitialManager::IsAvailable() {
    return GetTime().time - static_cast<double>(lastAdShownTime) >= StandardFrequencyCap && HasAd() &&
           showRequestCount > MinShowRequestCount;
}

bool KZADInterstitialManager::ShowIfAvailable(KZAdPlacement placement) {
    showRequestCount += 1;
    if (!IsAvailable()) return false;
    ShowAd(placement);
    return true;
}

void KZADInterstitialManager::ShowAd(KZAdPlacement placement) {
    if (!hasAdFrameList || lAdFrame.empty()) return;
    CoverForFullScreenAd();
    shownADFrame = CurrentAdFrame();
    if (shownADFrame != nullptr) shownADFrame->ShowInterstitial();
    isShown = true;
    adPlacement = placement;
    showRequestCount = 0;
    if (rt::AnalyticsService* analytics = rt::AnalyticsService::Current())
        analytics->LogEvent("AdInterstitialShow", {{"Placement", std::string(ToString(placement))}});
    AdvanceShowIndex();
}

void KZADInterstitialManager::DidClose() {
    if (!isShown) return;
    isShown = false;
    lastAdShownTime = static_cast<float>(GetTime().time);
    StartRoutine("EnuDidClose", EnuDidClose());
}

rt::Routine KZADInterstitialManager::EnuDidClose() {
    co_await rt::NextFrame();
    UncoverAfterFullScreenAd();
}

void KZADInterstitialManager::DidClick() {
    if (shownADFrame == nullptr) return;
    shownADFrame = nullptr;
    if (rt::AnalyticsService* analytics = rt::AnalyticsService::Current())
        analytics->LogEvent("AdInterstitialClick", {{"Placement", std::string(ToString(adPlacement))}});
}
