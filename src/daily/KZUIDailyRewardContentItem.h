#pragma once
// One daily reward card: its coins, the countdown until it is ready again (or the ready look
// with its coin highlight), the collect button and the reminder switch.
#include <cstdint>
#include <string>

#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

namespace rt {
class Text;
class UiImage;
}  // namespace rt
class KZUIDailyRewardContentBtn;
class KZUIDailyRewardContentItemNotiBtn;
class KZUIFocusEffectBg;

class KZUIDailyRewardContentItem : public rt::Behaviour {
public:
    static constexpr float RefreshInterval = 0.2f;
    static constexpr float ReduceScaleDuration = 0.3f;
    static constexpr float ReduceCountDuration = 1.0f;

    // The schedule by index: coins and waiting time in seconds; false for an index outside 0..2.
    static bool Schedule(int index, int& coins, int& delaySeconds);
    // The terms of the time units, written right after their numbers.
    static constexpr const char* DaysTerm = "Time/Days";
    static constexpr const char* HoursTerm = "Time/Hours";
    static constexpr const char* MinutesTerm = "Time/Minutes";
    static constexpr const char* SecondsTerm = "Time/Seconds";

    // "42s", "5m 7s", "17h 59m", "6d 23h" (the units in the current language): whole parts,
    // fractions dropped.
    static std::string GetStringTime(float time);

    int itemIndex = -1;
    KZUIFocusEffectBg* coinFocusEffectBg = nullptr;
    rt::UiImage* timeIconImg = nullptr;
    rt::Text* timeText = nullptr;
    rt::Text* rewardText = nullptr;
    rt::Text* rewardCountText = nullptr;
    KZUIDailyRewardContentBtn* contentBtn = nullptr;
    KZUIDailyRewardContentItemNotiBtn* itemNotiBtn = nullptr;
    int64_t dailyRewardStartDate = 0;
    int dailyRewardDelay = 0;
    float remainingTime = 0.0f;

    void Create(int _itemIndex);
    // Recomputes remainingTime from the stored start date and the clock (0 when ready).
    void CalcRemainingTime();
    void Show();
    void Hide();
    void ShowRewardDelayFinished();
    // After a rewarded video shortened the wait (the start date moved earlier): the time text
    // grows, counts down from the old to the new remaining time and settles, then the countdown
    // goes on (or the reward shows ready).
    void DidCompleteRewardVideoAD();
    void AllowedNotification();

    // "dailyRewardDate_" + index, and the like.
    std::string IndexedKey(const char* prefix) const { return prefix + std::to_string(itemIndex); }

private:
    rt::Routine EnuRemainingTime();
    void ContinueAfterReduce();
};
