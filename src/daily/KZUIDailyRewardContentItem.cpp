/*
 * Runs one reward card's wait from a stored start date. CalcRemainingTime turns date, clock and
 * delay into remainingTime, and Show then picks the ready look or starts EnuRemainingTime, which
 * rewrites the time text until the wait ends. As the time is derived from the clock and not
 * counted down, a card that was hidden for a while is right again at its next Show. The routine
 * and the video animation write the same text, so the animation stops the routine first and
 * ContinueAfterReduce starts it again.
 */
#include "daily/KZUIDailyRewardContentItem.h"

#include <glm/glm.hpp>

#include "daily/DailyFind.h"
#include "daily/KZUIDailyRewardContentBtn.h"
#include "daily/KZUIDailyRewardContentItemNotiBtn.h"
#include "data/KZDataManager.h"
#include "platform/core/LocalClock.h"
#include "platform/services/Localization.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "ui/KZUIFocusEffectBg.h"

bool KZUIDailyRewardContentItem::Schedule(int index, int& coins, int& delaySeconds) {
    switch (index) {
        case 0:
            coins = KZDataManager::DailyRewardCoinCount_0;
            delaySeconds = KZDataManager::DailyRewardDelay_0;
            return true;
        case 1:
            coins = KZDataManager::DailyRewardCoinCount_1;
            delaySeconds = KZDataManager::DailyRewardDelay_1;
            return true;
        case 2:
            coins = KZDataManager::DailyRewardCoinCount_2;
            delaySeconds = KZDataManager::DailyRewardDelay_2;
            return true;
        default:
            rt::Log::Error(
                "\n\n ********* KAZEMO Error ********** \n KZUIDailyRewardContentItem: reward index " +
                std::to_string(index) + " is not one of 0, 1, 2; it gets no coins and no timer");
            // Both outputs are written on failure too, because the collect button's Create uses
            // them without checking the result.
            coins = delaySeconds = 0;
            return false;
    }
}

std::string KZUIDailyRewardContentItem::GetStringTime(float time) {
    // Zero, negative and NaN times fail the comparison and give 0. A time of 0.9 also shows as 0
    // seconds, although the wait is not quite over.
    const int64_t t = time > 0.0f ? static_cast<int64_t>(time) : 0;
    // The units are the language's ("6d 23h", "6д 23ч"); the numbers are the game's own digits.
    rt::Localization& words = rt::Localization::Current();
    const auto part = [&words](int64_t value, const char* unitTerm) {
        return std::to_string(value) + std::string(words.Get(unitTerm));
    };
    // At most the two largest units are shown: 20225 seconds give 5 hours and 37 minutes, and the
    // last 5 seconds are dropped. An exact limit moves to the larger unit, so 60 gives 1 minute 0
    // seconds.
    if (t < 60) return part(t, SecondsTerm);
    if (t < 3600) return part(t / 60, MinutesTerm) + " " + part(t % 60, SecondsTerm);
    if (t < 86400) return part(t / 3600, HoursTerm) + " " + part(t % 3600 / 60, MinutesTerm);
    return part(t / 86400, DaysTerm) + " " + part(t % 86400 / 3600, HoursTerm);
}

void KZUIDailyRewardContentItem::Create(int _itemIndex) {
    // Set first: the button's Create reads the index from this card for its own coins and delay,
    // and IndexedKey builds the storage key from it.
    itemIndex = _itemIndex;
    int coins = 0;
    const bool known = Schedule(itemIndex, coins, dailyRewardDelay);
    rewardCountText = daily::FindPart<rt::Text>(GetNode(), "Reward Count");
    if (rewardCountText && known) rewardCountText->SetText("+ " + std::to_string(coins));
    coinFocusEffectBg = daily::FindPart<KZUIFocusEffectBg>(GetNode(), "Coin Focus Effect Bg");
    timeIconImg = daily::FindPart<rt::UiImage>(GetNode(), "Time Icon");
    timeText = daily::FindPart<rt::Text>(GetNode(), "Time Text");
    rewardText = daily::FindPart<rt::Text>(GetNode(), "Reward Text");
    contentBtn = daily::FindPart<KZUIDailyRewardContentBtn>(GetNode(), "Content Btn");
    itemNotiBtn = daily::FindPart<KZUIDailyRewardContentItemNotiBtn>(GetNode(), "Noti Btn");
    if (contentBtn) contentBtn->Create(this);
    if (itemNotiBtn) itemNotiBtn->Create(this);
    CalcRemainingTime();
}

void KZUIDailyRewardContentItem::CalcRemainingTime() {
    KZDataManager* data = KZDataManager::Instance();
    // Without a data store or an index the old remainingTime stands; it starts at 0, which Show
    // takes as ready.
    if (data == nullptr || itemIndex < 0) return;
    dailyRewardStartDate = data->GetDailyRewardStartDate(IndexedKey(KZDataManager::strDailyRewardDatePrefix));
    const int64_t now = rt::LocalClock::Current().NowTicks();
    // Subtracted as whole ticks before the change to double, so the size of the absolute dates
    // costs no precision.
    const double elapsed = static_cast<double>(now - dailyRewardStartDate) / rt::LocalClock::TicksPerSecond;
    const double remaining = static_cast<double>(dailyRewardDelay) - elapsed;
    // With a delay of 3600, an elapsed 3000 leaves 600, while an elapsed 4000 gives -400, which
    // becomes 0.
    remainingTime = remaining > 0.0 ? static_cast<float>(remaining) : 0.0f;
}

void KZUIDailyRewardContentItem::Show() {
    // Hide can cancel the video animation while the text is enlarged, so the scale is reset here.
    if (timeText) timeText->GetNode()->SetLocalScale(glm::vec3(1.0f));
    CalcRemainingTime();
    // Stopped in both cases: a ready card needs no countdown, and a waiting one must not have two.
    StopRoutine("EnuRemainingTime");
    if (remainingTime <= 0.0f)
        ShowRewardDelayFinished();
    else
        StartRoutine("EnuRemainingTime", EnuRemainingTime());
    if (itemNotiBtn) itemNotiBtn->Show();
}

void KZUIDailyRewardContentItem::Hide() {
    if (coinFocusEffectBg) coinFocusEffectBg->Hide();
    StopRoutine("EnuRemainingTime");
    // The animation's tweens all have this node as owner, so this ends the chain at whichever step
    // it has reached. Otherwise ContinueAfterReduce could restart the countdown on a hidden card.
    if (timeText) rt::Tween::CancelOwner(timeText->GetNode());
}

rt::Routine KZUIDailyRewardContentItem::EnuRemainingTime() {
    if (contentBtn) contentBtn->ShowRewardDelayOngoing();
    if (coinFocusEffectBg) coinFocusEffectBg->Hide();
    if (timeIconImg) timeIconImg->GetNode()->SetActive(true);
    if (timeText) timeText->GetNode()->SetActive(true);
    if (rewardText) rewardText->GetNode()->SetActive(false);
    for (;;) {
        // A later pass gets here only with time left, so it always waits below and the loop cannot
        // spin.
        if (remainingTime > 0.0f) {
            if (timeText) timeText->SetText(GetStringTime(remainingTime));
            // Real time: the wait is on the calendar, whatever the game's time scale.
            co_await rt::WaitRealtime(RefreshInterval);
        }
        CalcRemainingTime();
        if (remainingTime <= 0.0f) {
            ShowRewardDelayFinished();
            co_return;
        }
    }
}

void KZUIDailyRewardContentItem::ShowRewardDelayFinished() {
    if (coinFocusEffectBg) coinFocusEffectBg->Show();
    if (timeIconImg) timeIconImg->GetNode()->SetActive(false);
    if (timeText) timeText->GetNode()->SetActive(false);
    if (rewardText) rewardText->GetNode()->SetActive(true);
    // This call lets a tap collect; without it the card would look ready while the button still
    // gave the warning click.
    if (contentBtn) contentBtn->ShowRewardDelayFinished();
}

void KZUIDailyRewardContentItem::AllowedNotification() {
    if (itemNotiBtn) itemNotiBtn->Show();
}

void KZUIDailyRewardContentItem::DidCompleteRewardVideoAD() {
    StopRoutine("EnuRemainingTime");
    // Kept before the recompute overwrites it, as the number the animation counts down from.
    const float oldRemainingTime = remainingTime;
    CalcRemainingTime();
    // With nothing left to wait for, or no text to animate, the card goes straight to its final
    // state.
    if (remainingTime <= 0.0f || timeText == nullptr) {
        ContinueAfterReduce();
        return;
    }
    rt::Node* timeNode = timeText->GetNode();
    rt::Tween::CancelOwner(timeNode);
    const float newRemainingTime = remainingTime;
    rt::Tween::Scale(timeNode, glm::vec3(1.1f, 1.2f, 1.0f), ReduceScaleDuration)
        .SetEase(rt::Ease::OutBack)
        .SetUnscaled()
        .OnComplete([this, timeNode, oldRemainingTime, newRemainingTime] {
            rt::Tween::Value(timeNode, oldRemainingTime, newRemainingTime, ReduceCountDuration)
                .SetUnscaled()
                .OnUpdate([this](const float& shown) { timeText->SetText(GetStringTime(shown)); })
                .OnComplete([this, timeNode] {
                    rt::Tween::Scale(timeNode, glm::vec3(1.0f), ReduceScaleDuration)
                        .SetEase(rt::Ease::InBack)
                        .SetUnscaled()
                        .OnComplete([this] { ContinueAfterReduce(); });
                });
        });
}

void KZUIDailyRewardContentItem::ContinueAfterReduce() {
    // The animation takes about 1.6 seconds (0.3 + 1.0 + 0.3), so the value from its start is
    // stale, and the wait may have ended meanwhile.
    CalcRemainingTime();
    if (remainingTime <= 0.0f) {
        ShowRewardDelayFinished();
        return;
    }
    // Show may have started a countdown during the animation, so any running one is stopped before
    // the new one starts.
    StopRoutine("EnuRemainingTime");
    StartRoutine("EnuRemainingTime", EnuRemainingTime());
}
