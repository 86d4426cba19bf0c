#pragma once
// The first network's adapter: banner, medium rectangle, interstitial and rewarded video on the
// first simulated network. Every ad request carries the single keyword "game". Interstitials
// and videos load again right after every close and 60 s after a failed load, so one is
// normally ready. The identifiers are settings ("ads.networkA.*").
#include <memory>
#include <string>

#include "ads/KZADFrame.h"
#include "ads/KZAdTypes.h"

namespace rt {
class SimAdBannerView;
class SimAdInterstitial;
class SimAdRewardedVideo;
struct SimAdRequest;
}  // namespace rt

class KZADNetworkA : public KZADFrame {
public:
    static constexpr float RetryFetchDelaySeconds = 60.0f;
    static constexpr float BannerPhoneWidth = 320.0f, BannerPhoneHeight = 50.0f;
    static constexpr float BannerTabletWidth = 728.0f, BannerTabletHeight = 90.0f;

    KZADNetworkA();
    ~KZADNetworkA() override;

    std::unique_ptr<rt::SimAdBannerView> bannerView;
    KZADStatus bannerStatus = KZADStatus::None;
    std::unique_ptr<rt::SimAdBannerView> mrecView;
    KZADStatus mrecStatus = KZADStatus::None;
    rt::SimAdInterstitial* interstitial = nullptr;
    rt::SimAdRewardedVideo* rewardBasedVideo = nullptr;

    std::string appId, bannerPhoneId, bannerTabletId, mrecId, interstitialId, rewardVideoId;
    std::string bannerId;

    void CreateBanner() override;
    void FetchBanner() override;
    bool HasBanner() override { return bannerStatus == KZADStatus::LoadSuccess; }
    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;

    void CreateMRec() override;
    void FetchMRec() override;
    bool HasMRec() override { return mrecStatus == KZADStatus::LoadSuccess; }
    void ShowMRec() override;
    void HideMRec() override;
    void DestroyMRec() override;

    void CreateInterstitial() override;
    void FetchInterstitial() override;
    bool HasInterstitial() override;
    void ShowInterstitial() override;

    void CreateRewardVideo() override;
    void FetchRewardVideo() override;
    bool HasRewardVideo() override;
    void ShowRewardVideo() override;

    const char* NetworkName() const override { return "A"; }

protected:
    void OnCreated() override;

private:
    static rt::SimAdRequest CreateAdRequest();
    void FetchView(rt::SimAdBannerView* view, KZADStatus& status);
    void ShowView(rt::SimAdBannerView& view, KZADStatus& status);
    static void DestroyView(std::unique_ptr<rt::SimAdBannerView>& view, KZADStatus& status);
    // A banner view's load answered: its manager is told, then the status follows.
    template <class Manager>
    void ViewLoaded(KZADStatus& status, bool loaded);
    void HandleInterstitialFailedToLoad();
    void HandleInterstitialClosed();
    void HandleRewardVideoClosed();

    rt::RoutineId fetchInterstitialId = 0;
    rt::RoutineId fetchRewardVideoId = 0;
    // A replaced interstitial waits here until the next one replaces it: its own close event
    // may be what replaced it, and it must outlive that call.
    rt::SimAdInterstitial* retiredInterstitial = nullptr;
};
