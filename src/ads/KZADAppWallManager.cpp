#include "ads/KZADAppWallManager.h"

#include <string>

#include "platform/services/AnalyticsService.h"

void KZADAppWallManager::ShowAd(KZAdPlacement placement) {
    if (!hasAdFrameList || lAdFrame.empty()) return;
    CoverForFullScreenAd();
    shownADFrame = CurrentAdFrame();
    if (shownADFrame != nullptr) shownADFrame->ShowAppWall();
    isShown = true;
    adPlacement = placement;
    if (rt::AnalyticsService* analytics = rt::AnalyticsService::Current())
        analytics->LogEvent("AdAppWallShow", {{"Placement", std::string(ToString(placement))}});
    AdvanceShowIndex();
}

void KZADAppWallManager::DidClose() {
    if (!isShown) return;
    isShown = false;
    StartRoutine("EnuDidClose", EnuDidClose());
}

rt::Routine KZADAppWallManager::EnuDidClose() {
    co_await rt::NextFrame();
    UncoverAfterFullScreenAd();
}

void KZADAppWallManager::DidClick() {
    if (shownADFrame == nullptr) return;
    shownADFrame = nullptr;
    if (rt::AnalyticsService* analytics = rt::AnalyticsService::Current())
        analytics->LogEvent("AdAppWallClick", {{"Placement", std::string(ToString(adPlacement))}});
}
