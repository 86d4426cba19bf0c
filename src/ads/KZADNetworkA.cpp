/*
 * Feeds four ad formats from one SDK object and turns its callbacks into calls on the format
 * managers. Banner and rectangle go through the same helpers, each with its own view and status,
 * and load when asked. Interstitial and rewarded video keep themselves supplied: a close loads
 * again at once, a failed load sets a timer. OnCreated has to run before the Create methods,
 * because they use the identifiers it reads. Several callbacks hold this adapter's pointer, so the
 * adapter detaches what the SDK keeps before it goes.
 */
#include "ads/KZADNetworkA.h"

#include "ads/KZADBannerManager.h"
#include "ads/KZADInterstitialManager.h"
#include "ads/KZADMRecManager.h"
#include "ads/KZADRewardVideoManager.h"
#include "flow/KZConst.h"
#include "platform/core/Settings.h"
#include "platform/services/SimAdNetworkA.h"

namespace {
// A setting that is absent gives an empty string. "appId" is looked up as "ads.networkA.appId".
std::string Setting(const char* name) {
    return rt::Settings::Current().String(std::string("ads.networkA.") + name, "");
}
}  // namespace

// Constructor and destructor are defined here, not in the header, because the unique_ptr members
// need the complete SimAdBannerView, which the header only declares.
KZADNetworkA::KZADNetworkA() = default;

// The SDK's objects unsubscribe with the adapter: nothing calls back into it afterwards.
KZADNetworkA::~KZADNetworkA() {
    if (rt::SimAdNetworkA* sdk = rt::SimAdNetworkA::Current()) {
        // Interstitials are raw pointers made by the SDK and have to be handed back to it, the
        // retired one included. The banner views need no step here: their unique_ptrs release
        // them.
        if (interstitial != nullptr) sdk->DestroyInterstitial(interstitial);
        if (retiredInterstitial != nullptr) sdk->DestroyInterstitial(retiredInterstitial);
    }
    // The rewarded video is the SDK's own object, so it is not destroyed here. Its callbacks are
    // emptied because the ones for a failed load and for a close capture this adapter.
    if (rewardBasedVideo != nullptr) {
        rewardBasedVideo->onFailedToLoad = nullptr;
        rewardBasedVideo->onStarted = nullptr;
        rewardBasedVideo->onRewarded = nullptr;
        rewardBasedVideo->onClosed = nullptr;
        rewardBasedVideo->onLeavingApplication = nullptr;
    }
}

void KZADNetworkA::OnCreated() {
    appId = Setting("appId");
    bannerPhoneId = Setting("bannerPhoneId");
    bannerTabletId = Setting("bannerTabletId");
    mrecId = Setting("mrecId");
    interstitialId = Setting("interstitialId");
    rewardVideoId = Setting("rewardVideoId");
    if (rt::SimAdNetworkA* sdk = rt::SimAdNetworkA::Current()) sdk->Initialize(appId);
}

rt::SimAdRequest KZADNetworkA::CreateAdRequest() {
    rt::SimAdRequest request;
    request.AddKeyword("game");
    return request;
}

// ---- banner ----

void KZADNetworkA::CreateBanner() {
    // Only makes the view; the load is a separate FetchBanner. Without an SDK bannerView stays
    // null, and the FetchBanner that follows in ShowBanner then does nothing.
    rt::SimAdNetworkA* sdk = rt::SimAdNetworkA::Current();
    if (sdk == nullptr) return;
    const bool tablet = KZConst::GetDeviceType() == KZDeviceType::Tablet;
    // The identifier and the size must come from the same choice: a tablet gets bannerTabletId
    // with 728 x 90, anything else bannerPhoneId with 320 x 50.
    bannerId = tablet ? bannerTabletId : bannerPhoneId;
    const glm::vec2 size = tablet ? glm::vec2(BannerTabletWidth, BannerTabletHeight)
                                  : glm::vec2(BannerPhoneWidth, BannerPhoneHeight);
    bannerView = sdk->CreateBannerView("banner", bannerId, size, rt::SimAdBannerView::Position::Bottom);
    bannerView->onLoaded = [this] { ViewLoaded<KZADBannerManager>(bannerStatus, true); };
    bannerView->onFailedToLoad = [this] { ViewLoaded<KZADBannerManager>(bannerStatus, false); };
    bannerView->onLeavingApplication = [] {
        if (KZADBannerManager* manager = KZADBannerManager::Instance()) manager->DidClick();
    };
}

void KZADNetworkA::FetchBanner() {
    FetchView(bannerView.get(), bannerStatus);
}

// The first call creates the view and starts its load without calling Show; later calls go by the
// status in ShowView.
void KZADNetworkA::ShowBanner() {
    if (bannerView == nullptr) {
        CreateBanner();
        FetchBanner();
    } else {
        ShowView(*bannerView, bannerStatus);
    }
}

// Leaves the view and its status alone, so a loaded banner can be shown again without a new
// request.
void KZADNetworkA::HideBanner() {
    if (bannerView != nullptr) bannerView->Hide();
}

void KZADNetworkA::DestroyBanner() {
    DestroyView(bannerView, bannerStatus);
}

// ---- medium rectangle ----

void KZADNetworkA::CreateMRec() {
    rt::SimAdNetworkA* sdk = rt::SimAdNetworkA::Current();
    const KZADMRecManager* manager = KZADMRecManager::Instance();
    // The manager is needed as well as the SDK, since size and position come from it. If either is
    // absent, mrecView stays null and the next ShowMRec tries again.
    if (sdk == nullptr || manager == nullptr) return;
    mrecView = sdk->CreateBannerView(
        "mrec", mrecId,
        glm::vec2(static_cast<float>(manager->AdScreenWidth), static_cast<float>(manager->AdScreenHeight)),
        rt::SimAdBannerView::Position::TopLeft,
        glm::vec2(static_cast<float>(manager->AdPosX), static_cast<float>(manager->AdPosY)));
    mrecView->onLoaded = [this] { ViewLoaded<KZADMRecManager>(mrecStatus, true); };
    mrecView->onFailedToLoad = [this] { ViewLoaded<KZADMRecManager>(mrecStatus, false); };
    mrecView->onLeavingApplication = [] {
        if (KZADMRecManager* mrec = KZADMRecManager::Instance()) mrec->DidClick();
    };
}

void KZADNetworkA::FetchMRec() {
    FetchView(mrecView.get(), mrecStatus);
}

void KZADNetworkA::ShowMRec() {
    if (mrecView == nullptr) {
        CreateMRec();
        FetchMRec();
    } else {
        // Where the rectangle manager places it now (the window may have changed its shape).
        if (const KZADMRecManager* manager = KZADMRecManager::Instance())
            mrecView->SetTopLeftUnits(
                glm::vec2(static_cast<float>(manager->AdPosX), static_cast<float>(manager->AdPosY)));
        ShowView(*mrecView, mrecStatus);
    }
}

void KZADNetworkA::HideMRec() {
    if (mrecView != nullptr) mrecView->Hide();
}

void KZADNetworkA::DestroyMRec() {
    DestroyView(mrecView, mrecStatus);
}

// ---- what the banner and the rectangle share ----

void KZADNetworkA::FetchView(rt::SimAdBannerView* view, KZADStatus& status) {
    // Also when one is loaded already: the new one replaces it.
    if (view == nullptr || status == KZADStatus::Loading) return;
    view->LoadAd(CreateAdRequest());
    // Loading turns away further requests until ViewLoaded or DestroyView changes the status.
    status = KZADStatus::Loading;
}

// A loaded view shows at once. With None or LoadFail a new load starts instead, so asking to show
// is also how a failed banner gets another try.
void KZADNetworkA::ShowView(rt::SimAdBannerView& view, KZADStatus& status) {
    if (status == KZADStatus::LoadSuccess)
        view.Show();
    else if (status != KZADStatus::Loading)  // a loading one shows when it has loaded
        FetchView(&view, status);
}

// The status goes back to None together with the pointer: HasBanner or HasMRec turns false, and
// the next show request builds a new view.
void KZADNetworkA::DestroyView(std::unique_ptr<rt::SimAdBannerView>& view, KZADStatus& status) {
    if (view != nullptr) view->Destroy();
    view.reset();
    status = KZADStatus::None;
}

// While the manager runs, the status is still the Loading that FetchView set, so a fetch or show
// it asks for on this view is ignored. Setting the status first would let those calls through.
template <class Manager>
void KZADNetworkA::ViewLoaded(KZADStatus& status, bool loaded) {
    if (Manager* manager = Manager::Instance()) {
        if (loaded)
            manager->OnAdLoaded(this);
        else
            manager->OnAdFailedToLoad(this);
    }
    status = loaded ? KZADStatus::LoadSuccess : KZADStatus::LoadFail;
}

// ---- interstitial ----

void KZADNetworkA::CreateInterstitial() {
    rt::SimAdNetworkA* sdk = rt::SimAdNetworkA::Current();
    if (sdk == nullptr) return;
    // The old interstitial loses its callbacks, so a late event from it cannot start another
    // fetch. Only one is held back: when B replaces A, A is retired; when C replaces B, A is
    // destroyed and B is retired.
    if (interstitial != nullptr) {
        interstitial->onFailedToLoad = nullptr;
        interstitial->onClosed = nullptr;
        interstitial->onLeavingApplication = nullptr;
        if (retiredInterstitial != nullptr) sdk->DestroyInterstitial(retiredInterstitial);
        retiredInterstitial = interstitial;
    }
    interstitial = sdk->CreateInterstitial(interstitialId);
    // With no new object HasInterstitial is false and ShowInterstitial does nothing.
    if (interstitial == nullptr) return;
    interstitial->onFailedToLoad = [this] { HandleInterstitialFailedToLoad(); };
    interstitial->onClosed = [this] { HandleInterstitialClosed(); };
    interstitial->onLeavingApplication = [] {
        if (KZADInterstitialManager* manager = KZADInterstitialManager::Instance()) manager->DidClick();
    };
    // The load starts last, with the callbacks in place, so its answer cannot be missed.
    interstitial->LoadAd(CreateAdRequest());
}

// Drops a waiting retry first, so a fetch made for another reason is not followed by a second one
// from the timer. Each fetch makes a new interstitial and does not load the old one again.
void KZADNetworkA::FetchInterstitial() {
    CancelInvoke(fetchInterstitialId);
    fetchInterstitialId = 0;
    CreateInterstitial();
}

bool KZADNetworkA::HasInterstitial() {
    return interstitial != nullptr && interstitial->IsLoaded();
}

void KZADNetworkA::ShowInterstitial() {
    if (interstitial != nullptr) interstitial->Show();
}

void KZADNetworkA::HandleInterstitialFailedToLoad() {
    // Cancelling before scheduling leaves one timer however many failures come in. The failed
    // interstitial stays current until the retry replaces it.
    CancelInvoke(fetchInterstitialId);
    fetchInterstitialId = Invoke([this] { FetchInterstitial(); }, RetryFetchDelaySeconds);
}

void KZADNetworkA::HandleInterstitialClosed() {
    // The manager hears of the close before the closed interstitial is replaced.
    if (KZADInterstitialManager* manager = KZADInterstitialManager::Instance()) manager->DidClose();
    FetchInterstitial();
}

// ---- rewarded video ----

void KZADNetworkA::CreateRewardVideo() {
    rt::SimAdNetworkA* sdk = rt::SimAdNetworkA::Current();
    if (sdk == nullptr) return;
    // One object serves every video, unlike the interstitials, so the callbacks are set once and
    // each fetch just calls LoadAd on it again.
    rewardBasedVideo = &sdk->RewardedVideo();
    rewardBasedVideo->onFailedToLoad = [this] {
        CancelInvoke(fetchRewardVideoId);
        fetchRewardVideoId = Invoke([this] { FetchRewardVideo(); }, RetryFetchDelaySeconds);
    };
    rewardBasedVideo->onStarted = [] {};
    // Only marks the video as watched in the manager; the payout waits for onClosed.
    rewardBasedVideo->onRewarded = [](int amount) {
        if (KZADRewardVideoManager* manager = KZADRewardVideoManager::Instance())
            manager->DidComplete(amount);
    };
    rewardBasedVideo->onClosed = [this] { HandleRewardVideoClosed(); };
    rewardBasedVideo->onLeavingApplication = [] {
        if (KZADRewardVideoManager* manager = KZADRewardVideoManager::Instance()) manager->DidClick();
    };
    FetchRewardVideo();
}

// Before CreateRewardVideo has run the pointer is null, and the call only clears the timer.
void KZADNetworkA::FetchRewardVideo() {
    CancelInvoke(fetchRewardVideoId);
    fetchRewardVideoId = 0;
    if (rewardBasedVideo != nullptr) rewardBasedVideo->LoadAd(CreateAdRequest(), rewardVideoId);
}

bool KZADNetworkA::HasRewardVideo() {
    return rewardBasedVideo != nullptr && rewardBasedVideo->IsLoaded();
}

void KZADNetworkA::ShowRewardVideo() {
    if (rewardBasedVideo != nullptr) rewardBasedVideo->Show();
}

// DidClose puts the payout off by a frame, so the next video is already requested when the reward
// is given.
void KZADNetworkA::HandleRewardVideoClosed() {
    if (KZADRewardVideoManager* manager = KZADRewardVideoManager::Instance()) manager->DidClose();
    FetchRewardVideo();
}
