/*
 * Turns game-state hooks into requests to the banner, interstitial and rectangle managers. The
 * hooks read the play counters and the result lure afresh through the helpers below, then ask the
 * format's singleton, and skip the request when that singleton is absent. The banner goes up at
 * home or at the start of play and comes down at the end of play for some lures; the rectangle is
 * asked for and hidden around the result screen.
 */
#include "ads/KZADManager.h"

#include "ads/KZADBannerManager.h"
#include "ads/KZADInterstitialManager.h"
#include "ads/KZADMRecManager.h"
#include "ads/KZADRewardVideoManager.h"
#include "data/KZDataManager.h"
#include "flow/KZGameManager.h"
#include "platform/core/Random.h"
#include "platform/scene/Node.h"
#include "ui/KZUIContainer.h"
#include "ui/KZUIScenePanel.h"

namespace {
// Without a data manager the count is 0, below every threshold used here, so nothing that depends
// on it is shown.
int PlayCountAllTime() {
    const KZDataManager* data = KZDataManager::Instance();
    return data != nullptr ? data->GetPlayCountAllTime() : 0;
}
int PlayCountThisSession() {
    const KZDataManager* data = KZDataManager::Instance();
    return data != nullptr ? data->GetPlayCountThisSession() : 0;
}
KZResultLureType LureType() {
    const KZGameManager* game = KZGameManager::Instance();
    return game != nullptr ? game->lureType : KZResultLureType::None;
}
// The lures that bring their own offer take the banner down at the end of play.
bool LureTakesBannerDown(KZResultLureType lure) {
    return lure == KZResultLureType::Rate || lure == KZResultLureType::CrossPromo ||
           lure == KZResultLureType::MRec;
}
}  // namespace

// Adds just the managers the node lacks, so a second call leaves the existing ones in place.
void KZADManager::Create() {
    rt::Node* node = GetNode();
    if (node->GetComponent<KZADBannerManager>() == nullptr) node->AddComponent<KZADBannerManager>();
    if (node->GetComponent<KZADInterstitialManager>() == nullptr)
        node->AddComponent<KZADInterstitialManager>();
    if (node->GetComponent<KZADMRecManager>() == nullptr) node->AddComponent<KZADMRecManager>();
}

bool KZADManager::OnClickBack() const {
    const KZADInterstitialManager* interstitial = KZADInterstitialManager::Instance();
    const KZADRewardVideoManager* video = KZADRewardVideoManager::Instance();
    return (interstitial != nullptr && interstitial->isShown) || (video != nullptr && video->isShown);
}

bool KZADManager::IsBannerDue() const {
    const KZGameManager* game = KZGameManager::Instance();
    if (game == nullptr) return false;
    switch (game->currGameState) {
        // A screen closed at home to play (the stage preview) asks with the count before the
        // game starts: at least 2 now is at least 3 in the play it leads to.
        case KZGameState::HomeBegin:
        case KZGameState::Home:
        case KZGameState::HomeEnd:
            return PlayCountAllTime() >= BannerHomeMinPlayCount;
        case KZGameState::PlayBegin:
        case KZGameState::Play:
        case KZGameState::PlayDeadBegin:
            return PlayCountAllTime() >= BannerPlayMinPlayCount;
        case KZGameState::PlayEnd:
        case KZGameState::ResultBegin:
        case KZGameState::Result:
        case KZGameState::ResultEnd:
            // With 3 plays and a Rate lure this is false, in step with StartPlayEndState, so
            // RestoreBanner does not bring back a banner which that hook took down.
            return PlayCountAllTime() >= BannerPlayMinPlayCount && !LureTakesBannerDown(LureType());
        default:
            return false;
    }
}

void KZADManager::RestoreBanner(float delaySeconds) {
    // The rule is tested at the call, not again after the delay, which is handed on to the banner
    // manager.
    if (!IsBannerDue()) return;
    if (KZADBannerManager* banner = KZADBannerManager::Instance())
        banner->ShowAd(KZAdPlacement::Always, delaySeconds);
}

void KZADManager::StartHomeBeginState() {
    if (PlayCountAllTime() >= BannerHomeMinPlayCount)
        if (KZADBannerManager* banner = KZADBannerManager::Instance())
            banner->ShowAd(KZAdPlacement::Always, 0.0f);
}

void KZADManager::StartHomeState() {
    KZADRewardVideoManager* video = KZADRewardVideoManager::Instance();
    KZUIContainer* ui = KZUIContainer::Instance();
    // (Without an offer screen in the game there is nothing to draw for.)
    const bool hasOffer = ui != nullptr && ui->suddenRewardAdPanel != nullptr;
    // The draw comes last, so a random number is used up only when an offer could be shown.
    if (hasOffer && video != nullptr && video->HasAd() && PlayCountThisSession() >= 2 &&
        rt::Random::Range(0, 100) <= SuddenRewardMaxDraw) {
        // The offer goes in front; the home panel stays on the stack behind it, hidden.
        ui->suddenRewardAdPanel->Show();
        if (ui->homePanel != nullptr) ui->homePanel->Hide(false);
        // Returning here skips the interstitial, whose request counter stays as it was.
        return;
    }
    // Below 4 plays ShowIfAvailable is not called at all, so those arrivals at home do not add to
    // its request count.
    if (PlayCountAllTime() >= 4)
        if (KZADInterstitialManager* interstitial = KZADInterstitialManager::Instance())
            interstitial->ShowIfAvailable(KZAdPlacement::Home);
}

void KZADManager::StartPlayBeginState() {
    if (PlayCountAllTime() >= BannerPlayMinPlayCount)
        if (KZADBannerManager* banner = KZADBannerManager::Instance())
            banner->ShowAd(KZAdPlacement::Always, 0.0f);
}

void KZADManager::StartPlayEndState() {
    KZADBannerManager* banner = KZADBannerManager::Instance();
    const KZResultLureType lure = LureType();
    if (banner != nullptr && LureTakesBannerDown(lure)) banner->HideAd(false);
}

void KZADManager::StartResultState() {
    if (LureType() == KZResultLureType::MRec)
        if (KZADMRecManager* mrec = KZADMRecManager::Instance()) mrec->ShowAd(KZAdPlacement::Result, 0.0f);
}

void KZADManager::StartResultEndState() {
    // Hides only while the lure is still MRec, so lureType must keep its value between the two
    // result hooks, or the rectangle would not be hidden here.
    if (LureType() == KZResultLureType::MRec)
        if (KZADMRecManager* mrec = KZADMRecManager::Instance()) mrec->HideAd(false);
}
