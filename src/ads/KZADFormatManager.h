#pragma once
// What every ad format manager shares: the networks set up for its format in order, the cyclic
// cursor over them, the shown (or last shown) adapter and the placement of the last request.
#include <string_view>
#include <vector>

#include "ads/KZADFrame.h"
#include "ads/KZAdTypes.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"
#include "services/KZAnalyticsManager.h"

class KZADFormatManager : public rt::Behaviour {
public:
    // Set up for this format, in order; absent (hasAdFrameList false) until the set-up started.
    std::vector<KZADFrame*> lAdFrame;
    bool hasAdFrameList = false;
    KZADFrame* shownADFrame = nullptr;
    int showIndex = 0;
    KZAdPlacement adPlacement = KZAdPlacement::None;

    // Whether the adapter under the cursor, or the first after it, has an ad of this format
    // loaded; leaves the cursor on it.
    bool HasAd();
    // The format's name for the driver ("banner").
    virtual const char* FormatName() const = 0;
    // Whether this adapter has an ad of this format loaded now.
    virtual bool HasFormat(KZADFrame& adapter) = 0;

protected:
    // Creates the list and puts the cursor at its start.
    void BeginAdFrameList();
    // Sets up the network of `adIndex` for this format (at most once per adapter).
    void CreateAdFrame(int adIndex);
    // The adapter that `adIndex` stands for in this format, added to the ads object if needed;
    // null when the index stands for none.
    virtual KZADFrame* GetAdFrame(int adIndex) = 0;
    // Calls the adapter's Create of this format.
    virtual void CreateFormat(KZADFrame& adapter) = 0;
    // The network tables: index 0 is network B for the full-screen formats and network A for
    // banner and rectangle; index 1 is network A (full-screen formats only).
    KZADFrame* FullScreenAdFrame(int adIndex);
    KZADFrame* BannerAdFrame(int adIndex);
    // A full-screen ad goes up: the music pauses and the screen blocker rises (transparent; with
    // a duration, it drops by itself after that long).
    static void CoverForFullScreenAd(float blockSeconds = 0.0f);
    // One frame after a full-screen ad closed: the blocker drops and the music goes on.
    static void UncoverAfterFullScreenAd();
    // Reports the event with the placement of the last request.
    using AnalyticsEvent = void (KZAnalyticsManager::*)(std::string_view placement);
    void ReportPlacement(AnalyticsEvent event) const;
    // A tap through on a full-screen ad: reported once per show.
    void ReportClickOnce(AnalyticsEvent event);
    // The steps of showing a full-screen ad (interstitial, app wall): cover, the adapter under the
    // cursor shows it (`show`), shown, the placement remembered and reported, the cursor on.
    void ShowFullScreenAd(KZAdPlacement placement, void (KZADFrame::*show)(), AnalyticsEvent showEvent,
                          bool& isShown);
    // The close of a full-screen ad, a frame later: uncovered.
    rt::Routine EnuUncover();
    // The adapter under the cursor, or null when there is none.
    KZADFrame* CurrentAdFrame() const;
    void AdvanceShowIndex();
};
