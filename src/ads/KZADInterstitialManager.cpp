/*
 * Decides when a full-screen ad may come up and follows it from request to close. EnuInit fills
 * the network list over time, ShowIfAvailable counts and tests each request, ShowAd resets the
 * count, and DidClose restarts the clock that IsAvailable reads.
 */
#include "ads/KZADInterstitialManager.h"

#include "platform/core/Random.h"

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
    // HasAd also leaves the cursor on a loaded adapter, which ShowAd then takes.
    return GetTime().time - static_cast<double>(lastAdShownTime) >= StandardFrequencyCap && HasAd() &&
           showRequestCount > MinShowRequestCount;
}

bool KZADInterstitialManager::ShowIfAvailable(KZAdPlacement placement) {
    // Counted before the test, so refused requests bring the next ad nearer. From the initial 2,
    // the first request gives 3 (refused, as 3 > 3 is false) and the second gives 4; after a show
    // it takes four.
    showRequestCount += 1;
    if (!IsAvailable()) return false;
    ShowAd(placement);
    return true;
}

void KZADInterstitialManager::ShowAd(KZAdPlacement placement) {
    if (!hasAdFrameList || lAdFrame.empty()) return;
    ShowFullScreenAd(placement, &KZADFrame::ShowInterstitial, &KZAnalyticsManager::AdInterstitialShow,
                     isShown);
    showRequestCount = 0;
}

void KZADInterstitialManager::DidClose() {
    if (!isShown) return;
    isShown = false;
    lastAdShownTime = static_cast<float>(GetTime().time);
    StartRoutine("EnuDidClose", EnuUncover());
}

void KZADInterstitialManager::DidClick() {
    ReportClickOnce(&KZAnalyticsManager::AdInterstitialClick);
}
