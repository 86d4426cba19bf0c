/*
 * Keeps the list of network adapters for one ad format and a cursor that goes round it, and
 * carries out the steps that full-screen formats share. A subclass fills the list with
 * BeginAdFrameList and then CreateAdFrame; HasAd moves the cursor to a loaded adapter, and
 * ShowFullScreenAd uses the adapter there and moves on. shownADFrame links a show to its later
 * click report.
 */
#include "ads/KZADFormatManager.h"

#include <algorithm>
#include <string>

#include "ads/KZADNetworkA.h"
#include "ads/KZADNetworkB.h"
#include "services/KZBGMManager.h"
#include "ui/KZUIScreenBlockBtn.h"

bool KZADFormatManager::HasAd() {
    if (!hasAdFrameList) return false;
    // One lap at most: with two adapters and showIndex 1 it tries 1, then 0, and if neither is
    // loaded the cursor is back at 1.
    for (size_t tries = 0; tries < lAdFrame.size(); ++tries) {
        KZADFrame* adapter = CurrentAdFrame();
        if (adapter != nullptr && HasFormat(*adapter)) return true;
        AdvanceShowIndex();
    }
    return false;
}

void KZADFormatManager::BeginAdFrameList() {
    lAdFrame.clear();
    lAdFrame.reserve(2);
    hasAdFrameList = true;
    showIndex = 0;
}

void KZADFormatManager::CreateAdFrame(int adIndex) {
    KZADFrame* adapter = GetAdFrame(adIndex);
    if (adapter == nullptr) return;
    // GetOrAdd hands out the same adapter on later calls, so a repeated index would otherwise set
    // the format up twice and give that network two turns per lap.
    if (std::find(lAdFrame.begin(), lAdFrame.end(), adapter) != lAdFrame.end()) return;
    CreateFormat(*adapter);
    lAdFrame.push_back(adapter);
}

KZADFrame* KZADFormatManager::CurrentAdFrame() const {
    if (lAdFrame.empty()) return nullptr;
    return lAdFrame[static_cast<size_t>(showIndex) % lAdFrame.size()];
}

void KZADFormatManager::AdvanceShowIndex() {
    if (lAdFrame.empty()) return;
    showIndex = (showIndex + 1) % static_cast<int>(lAdFrame.size());
}

KZADFrame* KZADFormatManager::FullScreenAdFrame(int adIndex) {
    if (adIndex == 0) return KZADFrame::GetOrAdd<KZADNetworkB>(*GetNode());
    if (adIndex == 1) return KZADFrame::GetOrAdd<KZADNetworkA>(*GetNode());
    return nullptr;
}

KZADFrame* KZADFormatManager::BannerAdFrame(int adIndex) {
    return adIndex == 0 ? KZADFrame::GetOrAdd<KZADNetworkA>(*GetNode()) : nullptr;
}

void KZADFormatManager::CoverForFullScreenAd(float blockSeconds) {
    if (KZBGMManager* bgm = KZBGMManager::Instance()) bgm->Pause();
    KZUIScreenBlockBtn* blocker = KZUIScreenBlockBtn::Instance();
    if (blocker == nullptr) return;
    if (blockSeconds > 0.0f)
        blocker->Show(KZUIScreenBlockBtn::TransparentColor, blockSeconds);
    else
        blocker->ShowTransparent();
}

void KZADFormatManager::UncoverAfterFullScreenAd() {
    if (KZUIScreenBlockBtn* blocker = KZUIScreenBlockBtn::Instance()) blocker->Hide();
    if (KZBGMManager* bgm = KZBGMManager::Instance()) bgm->Play();
}

void KZADFormatManager::ReportPlacement(AnalyticsEvent event) const {
    if (KZAnalyticsManager* analytics = KZAnalyticsManager::Instance())
        (analytics->*event)(ToString(adPlacement));
}

void KZADFormatManager::ReportClickOnce(AnalyticsEvent event) {
    // The pointer doubles as the not-yet-reported mark: the first tap clears it, and the next
    // ShowFullScreenAd sets it again.
    if (shownADFrame == nullptr) return;
    shownADFrame = nullptr;
    ReportPlacement(event);
}

void KZADFormatManager::ShowFullScreenAd(KZAdPlacement placement, void (KZADFrame::*show)(),
                                         AnalyticsEvent showEvent, bool& isShown) {
    CoverForFullScreenAd();
    shownADFrame = CurrentAdFrame();
    if (shownADFrame != nullptr) (shownADFrame->*show)();
    isShown = true;
    // Stored before the report, since ReportPlacement reads adPlacement rather than taking the
    // placement as an argument.
    adPlacement = placement;
    ReportPlacement(showEvent);
    AdvanceShowIndex();
}

rt::Routine KZADFormatManager::EnuUncover() {
    co_await rt::NextFrame();
    UncoverAfterFullScreenAd();
}
