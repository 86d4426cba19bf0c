/*
 * Takes a wanted ad through its delay, its showing and its hiding on the current adapter. Request
 * starts a routine that ends in ShowView, which remembers the adapter for a later HideAd. Load
 * answers are checked against needShowNow in OnAdLoaded and DropAfterFailedLoad.
 */
#include "ads/KZADViewManager.h"

void KZADViewManager::Request(KZAdPlacement placement, float showDelay) {
    needShowNow = true;
    adPlacement = placement;
    ScheduleShow(showDelay);
}

void KZADViewManager::ScheduleShow(float showDelay) {
    CancelPendingShow();
    StartRoutine("EnuShowAd", EnuShowAd(showDelay));
}

rt::Routine KZADViewManager::EnuShowAd(float showDelay) {
    co_await rt::Wait(showDelay);
    ShowView();
}

void KZADViewManager::ShowView() {
    if (!hasAdFrameList || lAdFrame.empty()) return;
    shownADFrame = CurrentAdFrame();
    ShowOn(*shownADFrame);
    AdvanceShowIndex();
}

void KZADViewManager::HideAd(bool hideAll) {
    CancelPendingShow();
    needShowNow = false;
    if (hideAll) {
        for (KZADFrame* adapter : lAdFrame)
            DestroyOn(*adapter);
    } else if (shownADFrame != nullptr) {
        HideOn(*shownADFrame);
    }
    shownADFrame = nullptr;
}

void KZADViewManager::OnAdLoaded(KZADFrame* adapter) {
    if (needShowNow || adapter == nullptr) return;
    // HideAd(false) reaches only the shown adapter, so an answer from another one needs its own
    // hide.
    if (adapter != shownADFrame) HideOn(*adapter);
    HideAd(false);
}

bool KZADViewManager::DropAfterFailedLoad(KZADFrame* adapter) {
    if (!needShowNow || adapter == nullptr) return false;
    if (adapter != shownADFrame) HideOn(*adapter);
    HideAd(false);
    return true;
}

void KZADViewManager::ShowIfWantedAtSetUp() {
    // A set shownADFrame means the delayed show has already happened.
    if (!needShowNow || shownADFrame != nullptr) return;
    CancelPendingShow();
    ShowView();
}

void KZADViewManager::ReportClick(AnalyticsEvent event) {
    if (shownADFrame != nullptr) ReportPlacement(event);
}
