/*
 * Shows, closes and reports taps on a full-screen format through the shared steps of
 * KZADFormatManager; DidClose acts only once per show.
 */
#include "ads/KZADAppWallManager.h"

void KZADAppWallManager::ShowAd(KZAdPlacement placement) {
    if (!hasAdFrameList || lAdFrame.empty()) return;
    ShowFullScreenAd(placement, &KZADFrame::ShowAppWall, &KZAnalyticsManager::AdAppWallShow, isShown);
}

void KZADAppWallManager::DidClose() {
    if (!isShown) return;
    isShown = false;
    StartRoutine("EnuDidClose", EnuUncover());
}

void KZADAppWallManager::DidClick() {
    ReportClickOnce(&KZAnalyticsManager::AdAppWallClick);
}
