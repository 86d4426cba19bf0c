/*
 * Runs the video button with the cover's active flag as its state: covered means unavailable. Show
 * covers the button and, if the run has not continued yet, starts a routine that polls for a video
 * and lifts the cover once there is one. OnClick puts the cover back before it asks for the ad,
 * and Hide ends the polling.
 */
#include "ui/result/KZUIResultContinueVideoADBtn.h"

#include "ads/KZADRewardVideoManager.h"
#include "flow/KZGameManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "services/KZSoundFXManager.h"

bool KZUIResultContinueVideoADBtn::HasRewardVideo() {
    KZADRewardVideoManager* video = KZADRewardVideoManager::Instance();
    return video != nullptr && video->HasAd();
}

void KZUIResultContinueVideoADBtn::Create() {
    KZUIResultFadeBtn::Create();
    fgGameObj = GetNode()->Find("Fg");
    if (fgGameObj == nullptr)
        rt::Log::Error(GetNode()->Path() + ": the continue video button has no child \"Fg\" (its cover)");
}

bool KZUIResultContinueVideoADBtn::IsCovered() const {
    return fgGameObj != nullptr && fgGameObj->ActiveSelf();
}

void KZUIResultContinueVideoADBtn::Show(float delay) {
    if (fgGameObj != nullptr) fgGameObj->SetActive(true);
    KZUIResultFadeBtn::Show(delay);
    StopRoutine("EnuCheckHasVideo");
    const KZGameManager* game = KZGameManager::Instance();
    // Either count above zero is enough to keep the cover on for this showing, so a continue paid
    // with coins also uses up the free one.
    if (game != nullptr && game->rewardVideoContinueCount <= 0 && game->continueCount <= 0)
        StartRoutine("EnuCheckHasVideo", EnuCheckHasVideo(0.0f));
}

void KZUIResultContinueVideoADBtn::Hide() {
    KZUIResultFadeBtn::Hide();
    StopRoutine("EnuCheckHasVideo");
}

rt::Routine KZUIResultContinueVideoADBtn::EnuCheckHasVideo(float delay) {
    if (delay > 0.0f) co_await rt::Wait(delay);
    // The first look comes before any wait. The routine ends at the first video it finds, so
    // nothing here covers the button again if that video goes away.
    while (!HasRewardVideo())
        co_await rt::Wait(CheckHasVideoIntervalSeconds);
    if (fgGameObj != nullptr) fgGameObj->SetActive(false);
}

void KZUIResultContinueVideoADBtn::OnClick() {
    const KZGameManager* game = KZGameManager::Instance();
    KZSoundFXManager* sfx = KZSoundFXManager::Instance();
    // The manager is asked again because the polling stopped at its first success and that answer
    // may be old by now.
    if (game == nullptr || game->rewardVideoContinueCount > 0 || !HasRewardVideo() || IsCovered()) {
        if (sfx != nullptr) sfx->PlaySoundUIClickWarning();
        return;
    }
    // Covered at once, so a second tap while the video opens does nothing; a video closed early
    // leaves it covered for this result screen.
    if (fgGameObj != nullptr) fgGameObj->SetActive(true);
    if (sfx != nullptr) sfx->PlaySoundUIClickNormal();
    // Watched to the end, the video pays the free continue (KZGameManager.ContinuePlayState(0)).
    if (KZADRewardVideoManager* video = KZADRewardVideoManager::Instance())
        video->ShowAd(KZAdPlacement::Continue, KZAdRewardType::Continue);
}
