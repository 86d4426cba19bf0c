#pragma once
// The medium rectangle (300 x 250 density-independent units) on the result screen, on the first
// network, centred with its top edge at 60 % of the screen height. A load that fails while it is
// wanted hides it, with no retry.
#include "ads/KZADViewManager.h"
#include "platform/core/Singleton.h"

class KZADMRecManager : public KZADViewManager, public rt::Singleton<KZADMRecManager> {
public:
    static constexpr double MaxAdScreenHeightRatio = 0.4;
    static constexpr float InitSeconds = 1.0f;

    double AdScreenWidth = 300.0;
    double AdScreenHeight = 250.0;
    double AdPosX = 0.0;
    double AdPosY = 0.0;

    struct Geometry {
        int density;  // pixels per density-independent unit
        double width, height, posX, posY;
        double screenWidth, screenHeight;
    };
    // The rectangle on a screen of that size and density. A density under 80 dpi (or unknown,
    // 0) counts as 160 dpi, one pixel per unit, where the rule would divide by zero.
    static Geometry GeometryFor(int widthPixels, int heightPixels, float dotsPerInch);

    void Start() override;

    // Sets the size and position from the game view as it is now (at set-up and at each request).
    void UpdateGeometry();
    void ShowAd(KZAdPlacement placement, float showDelay);
    void ShowMRec() { ShowView(); }
    void OnAdFailedToLoad(KZADFrame* adapter) { DropAfterFailedLoad(adapter); }
    bool IsShown();
    void DidClick() { ReportClick(&KZAnalyticsManager::AdMRecClick); }

    const char* FormatName() const override { return "mrec"; }
    bool HasFormat(KZADFrame& adapter) override { return adapter.HasMRec(); }

protected:
    KZADFrame* GetAdFrame(int adIndex) override { return BannerAdFrame(adIndex); }
    void CreateFormat(KZADFrame& adapter) override { adapter.CreateMRec(); }
    void ShowOn(KZADFrame& adapter) override { adapter.ShowMRec(); }
    void HideOn(KZADFrame& adapter) override { adapter.HideMRec(); }
    void DestroyOn(KZADFrame& adapter) override { adapter.DestroyMRec(); }

private:
    rt::Routine EnuInit();
};
