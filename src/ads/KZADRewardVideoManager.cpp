/*
 * Shows a rewarded video and pays for it after it closes. ShowAd stores the reward type and clears
 * the completion flag; the adapter then reports through DidComplete and DidClose, and the close
 * starts a routine that uncovers the game and calls PayOut if the flag is set. The reward depends
 * on the type stored by ShowAd, so that type must stay unchanged until the payout.
 */
#include "ads/KZADRewardVideoManager.h"

#include <string>

#include "daily/KZNotificationManager.h"
#include "daily/KZUIDailyRewardContentContainer.h"
#include "daily/KZUIDailyRewardContentItem.h"
#include "data/KZDataManager.h"
#include "flow/KZGameManager.h"
#include "platform/core/Random.h"
#include "services/KZAnalyticsManager.h"
#include "services/KZSoundFXManager.h"
#include "ui/navi/KZUINaviCoinContainer.h"

namespace {
struct DailyRewardVideo {
    int reduceSeconds;  // the waiting time a watched video takes off
    int delaySeconds;   // the item's full delay, for its reminder
};
// Indexed by the daily item's number, so the rows must stay in the order of DailyRewardDelay_0 to
// DailyRewardDelay_2.
constexpr DailyRewardVideo kDailyRewardVideos[] = {
    {KZDataManager::DailyRewardAdReduceTime_0, KZDataManager::DailyRewardDelay_0},
    {KZDataManager::DailyRewardAdReduceTime_1, KZDataManager::DailyRewardDelay_1},
    {KZDataManager::DailyRewardAdReduceTime_2, KZDataManager::DailyRewardDelay_2},
};
}  // namespace

void KZADRewardVideoManager::Start() {
    isShown = false;
    isCompleted = false;
    StartRoutine("EnuInit", EnuInit());
}

KZADFrame* KZADRewardVideoManager::GetAdFrame(int adIndex) {
    return FullScreenAdFrame(adIndex);
}

rt::Routine KZADRewardVideoManager::EnuInit() {
    BeginAdFrameList();
    // Which network comes first varies per launch; the second joins a little later.
    int network = rt::Random::Range(0, 2);
    // Sets up both networks, whichever was drawn: after 1 comes (1 + 1) % 2 = 0, three seconds
    // later.
    for (int k = 0; k < 2; ++k) {
        CreateAdFrame(network);
        network = (network + 1) % 2;
        co_await rt::Wait(NetworkJoinDelaySeconds);
    }
}

void KZADRewardVideoManager::ShowAd(KZAdPlacement placement, KZAdRewardType type) {
    // Before a network has joined, a request changes nothing: no cover, no analytics, no state.
    if (!hasAdFrameList || lAdFrame.empty()) return;
    // The blocker drops by itself if the network never answers.
    CoverForFullScreenAd(BlockSeconds);
    // Cleared for each show, or a video watched earlier would pay for one closed early.
    isCompleted = false;
    isShown = true;
    adPlacement = placement;
    rewardType = type;
    // Kept before the cursor moves on below, so that a click still finds an ad to count.
    shownADFrame = CurrentAdFrame();
    if (KZAnalyticsManager* analytics = KZAnalyticsManager::Instance())
        analytics->AdRewardVideoShow(ToString(placement), ToString(type));
    if (shownADFrame != nullptr) shownADFrame->ShowRewardVideo();
    AdvanceShowIndex();
}

// The network's amount is ignored; PayOut sets the reward by type.
void KZADRewardVideoManager::DidComplete(int) {
    isCompleted = true;
}

void KZADRewardVideoManager::DidClose() {
    // A repeated close, or one without a show, stops here, so one show cannot pay twice.
    if (!isShown) return;
    isShown = false;
    StartRoutine("EnuDidClose", EnuDidClose());
}

void KZADRewardVideoManager::DidClick() {
    if (shownADFrame == nullptr) return;
    if (KZAnalyticsManager* analytics = KZAnalyticsManager::Instance())
        analytics->AdRewardVideoClick(ToString(adPlacement), ToString(rewardType));
    // Forgetting the adapter limits the report to one click per show.
    shownADFrame = nullptr;
}

rt::Routine KZADRewardVideoManager::EnuDidClose() {
    co_await rt::NextFrame();
    UncoverAfterFullScreenAd();
    // Read only after the frame's wait, so a completion reported just after the close still
    // counts.
    if (isCompleted) PayOut();
}

// Coin rewards reach the shared end of the method. Continue returns early, and the daily items
// leave coins at 0 and stop at the check there.
void KZADRewardVideoManager::PayOut() {
    KZDataManager* data = KZDataManager::Instance();
    int coins = 0;
    bool countUp = false;
    switch (rewardType) {
        case KZAdRewardType::Continue:
            if (KZGameManager* game = KZGameManager::Instance()) game->ContinuePlayState(0);
            return;
        case KZAdRewardType::ShopCoin:
            // The upper bound is exclusive, hence the + 1 that lets the maximum be drawn.
            coins = rt::Random::Range(KZDataManager::MinRewardADShopCoinCount,
                                      KZDataManager::MaxRewardADShopCoinCount + 1);
            countUp = true;
            break;
        case KZAdRewardType::DailyRewardDelay_0:
        case KZAdRewardType::DailyRewardDelay_1:
        case KZAdRewardType::DailyRewardDelay_2: {
            // Relies on the three types being consecutive: DailyRewardDelay_2 is 4 and
            // DailyRewardDelay_0 is 2, which gives item 2. The number picks the table row, the end
            // of the stored key and the item on screen.
            const int item =
                static_cast<int>(rewardType) - static_cast<int>(KZAdRewardType::DailyRewardDelay_0);
            const DailyRewardVideo& video = kDailyRewardVideos[item];
            if (data != nullptr)
                data->ReduceDailyRewardRemnantTime(
                    std::string(KZDataManager::strDailyRewardDatePrefix) + std::to_string(item),
                    static_cast<float>(video.reduceSeconds));
            if (KZNotificationManager* notifications = KZNotificationManager::Instance())
                notifications->AddDailyRewardLocalNotificationIfPossible(
                    item, static_cast<float>(video.delaySeconds));
            if (KZUIDailyRewardContentContainer* items = KZUIDailyRewardContentContainer::Instance())
                if (KZUIDailyRewardContentItem* content = items->arrContentItem[static_cast<size_t>(item)])
                    content->DidCompleteRewardVideoAD();
            break;
        }
        case KZAdRewardType::SuddenReward:
            coins = data != nullptr ? data->currSuddenRewardADCoinCount : 0;
            countUp = true;
            break;
        default:
            return;
    }
    if (coins <= 0 || data == nullptr) return;
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundFX(sfx->buyCoinAudioClip, 1.0f);
    data->AddCoin(coins);
    // Runs after AddCoin, so the counter gets the new total along with the amount added.
    if (countUp)
        if (KZUINaviCoinContainer* counter = KZUINaviCoinContainer::Instance())
            counter->SetCoinCount(data->GetCurrCoin(), coins);
}
