#pragma once
// The banner at the bottom of the screen, on the first network. Wanted from ShowAd until HideAd;
// a load that fails while it is wanted hides it, drops the wish and asks the network again 3 s
// later (a banner that then loads stays hidden, ready for the next ShowAd).
#include "ads/KZADViewManager.h"
#include "platform/core/Singleton.h"

class KZADBannerManager : public KZADViewManager, public rt::Singleton<KZADBannerManager> {
public:
    static constexpr float InitSeconds = 2.0f;
    static constexpr float RetryDelaySeconds = 3.0f;

    void Start() override;

    // Ignored while a banner is shown.
    void ShowAd(KZAdPlacement placement, float showDelay);
    void ShowBanner() { ShowView(); }
    void OnAdFailedToLoad(KZADFrame* adapter);
    void DidClick() { ReportClick(&KZAnalyticsManager::AdBannerClick); }

    const char* FormatName() const override { return "banner"; }
    bool HasFormat(KZADFrame& adapter) override { return adapter.HasBanner(); }

protected:
    KZADFrame* GetAdFrame(int adIndex) override { return BannerAdFrame(adIndex); }
    void CreateFormat(KZADFrame& adapter) override { adapter.CreateBanner(); }
    void ShowOn(KZADFrame& adapter) override { adapter.ShowBanner(); }
    void HideOn(KZADFrame& adapter) override { adapter.HideBanner(); }
    void DestroyOn(KZADFrame& adapter) override { adapter.DestroyBanner(); }

private:
    rt::Routine EnuInit();
};
