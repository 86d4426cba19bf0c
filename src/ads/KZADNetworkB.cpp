/*
 * Plays two placements of the second network, one for interstitials and one for rewarded videos.
 * Has asks the SDK directly whether a placement is ready, so the adapter keeps no load state. Show
 * passes a callback that captures nothing and looks the manager up when the result arrives, so it
 * doesn't depend on this adapter still existing.
 */
#include "ads/KZADNetworkB.h"

#include "ads/KZADInterstitialManager.h"
#include "ads/KZADRewardVideoManager.h"
#include "platform/core/Settings.h"
#include "platform/services/SimAdNetworkB.h"

void KZADNetworkB::Start() {
    gameId = rt::Settings::Current().String("ads.networkB.gameId", "");
    rt::SimAdNetworkB* sdk = rt::SimAdNetworkB::Current();
    if (sdk != nullptr && rt::SimAdNetworkB::IsSupported()) sdk->Initialize(gameId);
}

bool KZADNetworkB::HasInterstitial() {
    const rt::SimAdNetworkB* sdk = rt::SimAdNetworkB::Current();
    return sdk != nullptr && sdk->IsReady(videoZoneID);
}

void KZADNetworkB::ShowInterstitial() {
    rt::SimAdNetworkB* sdk = rt::SimAdNetworkB::Current();
    if (sdk == nullptr) return;
    // Whatever the result, the interstitial is over.
    sdk->Show(videoZoneID, [](rt::SimAdNetworkB::ShowResult) {
        if (KZADInterstitialManager* manager = KZADInterstitialManager::Instance()) manager->DidClose();
    });
}

bool KZADNetworkB::HasRewardVideo() {
    const rt::SimAdNetworkB* sdk = rt::SimAdNetworkB::Current();
    return sdk != nullptr && sdk->IsReady(rewardZoneID);
}

void KZADNetworkB::ShowRewardVideo() {
    rt::SimAdNetworkB* sdk = rt::SimAdNetworkB::Current();
    if (sdk == nullptr) return;
    sdk->Show(rewardZoneID, [](rt::SimAdNetworkB::ShowResult result) {
        KZADRewardVideoManager* manager = KZADRewardVideoManager::Instance();
        if (manager == nullptr) return;
        switch (result) {
            case rt::SimAdNetworkB::ShowResult::Finished:
                // DidComplete marks the reward as earned and ignores the amount, hence 0; DidClose
                // then starts the routine that pays it out.
                manager->DidComplete(0);
                manager->DidClose();
                break;
            // A skipped or failed video is closed without being marked complete, so the cover goes
            // away but nothing is paid.
            case rt::SimAdNetworkB::ShowResult::Skipped:
            case rt::SimAdNetworkB::ShowResult::Failed:
                manager->DidClose();
                break;
        }
    });
}
