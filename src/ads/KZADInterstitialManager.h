#pragma once
// The full-screen ad between games: two networks in a launch-dependent order (the second joins
// 30 s after the first), and a frequency rule: at least 120 s since the last one closed (and so
// none in the first 90 s after launch) and more than three requests since the last one showed.
#include "ads/KZADFormatManager.h"
#include "platform/core/Singleton.h"
#include "platform/routine/Routine.h"

class KZADInterstitialManager : public KZADFormatManager, public rt::Singleton<KZADInterstitialManager> {
public:
    static constexpr int MinShowRequestCount = 3;
    static constexpr double StandardFrequencyCap = 120.0;
    static constexpr float FirstNetworkJoinSeconds = 30.0f;
    static constexpr float NextNetworkJoinSeconds = 120.0f;

    bool isShown = false;
    int showRequestCount = 2;
    // Game time of the last close, seconds since launch.
    float lastAdShownTime = -30.0f;

    void Start() override;

    bool IsAvailable();
    // Counts the request; shows an ad when the rule allows it.
    bool ShowIfAvailable(KZAdPlacement placement);
    void ShowAd(KZAdPlacement placement);
    // From the adapters.
    void DidClose();
    void DidClick();

    const char* FormatName() const override { return "interstitial"; }
    bool HasFormat(KZADFrame& adapter) override { return adapter.HasInterstitial(); }

protected:
    KZADFrame* GetAdFrame(int adIndex) override { return FullScreenAdFrame(adIndex); }
    void CreateFormat(KZADFrame& adapter) override { adapter.CreateInterstitial(); }

private:
    rt::Routine EnuInit();
};
