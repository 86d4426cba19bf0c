#pragma once
// What the banner and rectangle managers share: an ad that is wanted on screen (needShowNow)
// from ShowAd until HideAd or a failed load, shown after a delay (a later request replaces a
// pending one), hidden at once when it loads while it is no longer wanted.
#include "ads/KZADFormatManager.h"
#include "platform/routine/Routine.h"

class KZADViewManager : public KZADFormatManager {
public:
    bool needShowNow = false;

    // Shows the ad of the adapter under the cursor and moves the cursor on.
    void ShowView();
    void HideAd(bool hideAll);
    void OnAdLoaded(KZADFrame* adapter);
    // Whether the shown ad counts (the click is reported by the format).
    bool IsViewShown() const { return shownADFrame != nullptr; }

protected:
    // The format's operations on an adapter.
    virtual void ShowOn(KZADFrame& adapter) = 0;
    virtual void HideOn(KZADFrame& adapter) = 0;
    virtual void DestroyOn(KZADFrame& adapter) = 0;

    // Wanted from now; after `showDelay` (at the earliest the next frame) it shows.
    void Request(KZAdPlacement placement, float showDelay);
    void ScheduleShow(float showDelay);
    void CancelPendingShow() { StopRoutine("EnuShowAd"); }
    // A failed load while wanted: hidden and no longer wanted.
    bool DropAfterFailedLoad(KZADFrame* adapter);
    // The end of set-up: a request that came before it shows now.
    void ShowIfWantedAtSetUp();
    void ReportClick(AnalyticsEvent event);

private:
    rt::Routine EnuShowAd(float showDelay);
};
