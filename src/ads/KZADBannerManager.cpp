/*
 * Sets the banner up at start, shows it if it was already wanted, and schedules another try when
 * DropAfterFailedLoad returns true.
 */
#include "ads/KZADBannerManager.h"

void KZADBannerManager::Start() {
    StartRoutine("EnuInit", EnuInit());
}

rt::Routine KZADBannerManager::EnuInit() {
    BeginAdFrameList();
    CreateAdFrame(0);
    ShowIfWantedAtSetUp();
    co_await rt::Wait(InitSeconds);
}

void KZADBannerManager::ShowAd(KZAdPlacement placement, float showDelay) {
    if (shownADFrame != nullptr) return;
    Request(placement, showDelay);
}

void KZADBannerManager::OnAdFailedToLoad(KZADFrame* adapter) {
    if (DropAfterFailedLoad(adapter)) ScheduleShow(RetryDelaySeconds);
}
