/*
 * Shows the time left in the local day and refreshes it from the clock for as long as the display
 * is shown. Show starts the loop and Hide stops it, both by the routine's name. Each pass reads
 * the clock afresh, so a late refresh never adds up to an error.
 */
#include "daily/KZUIDailyChallengeNextContainer.h"

#include <cstdio>

#include "daily/DailyFind.h"
#include "platform/core/LocalClock.h"
#include "platform/ui/Text.h"
#include "ui/KZUIFocusEffectBg.h"

std::string KZUIDailyChallengeNextContainer::RemainingTimeText(int64_t ticks) {
    int64_t secondOfDay = (ticks / rt::LocalClock::TicksPerSecond) % 86'400;
    // A remainder takes the sign of its dividend, so negative ticks are moved into the day: -1
    // becomes 86399, the day's last second.
    if (secondOfDay < 0) secondOfDay += 86'400;
    const int hour = static_cast<int>(secondOfDay / 3600);
    const int minute = static_cast<int>(secondOfDay / 60 % 60);
    const int second = static_cast<int>(secondOfDay % 60);
    char text[16];
    // At 13:45:10 the second of the day is 49510, giving 13, 45 and 10, and the text reads
    // 10:14:49. Each field stays within two digits, so the eight characters and the terminator fit
    // the buffer.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", 23 - hour, 59 - minute, 59 - second);
    return text;
}

void KZUIDailyChallengeNextContainer::Create() {
    coinFocusEffectBg = daily::FindPart<KZUIFocusEffectBg>(GetNode(), "Coin Focus Effect Bg");
    timeText = daily::FindPart<rt::Text>(GetNode(), "Time Text");
}

void KZUIDailyChallengeNextContainer::Show() {
    if (coinFocusEffectBg) coinFocusEffectBg->Show();
    // A repeated Show replaces the running loop instead of adding a second one.
    StopRoutine("EnuRemainingTime");
    StartRoutine("EnuRemainingTime", EnuRemainingTime());
}

void KZUIDailyChallengeNextContainer::Hide() {
    if (coinFocusEffectBg) coinFocusEffectBg->Hide();
    StopRoutine("EnuRemainingTime");
}

rt::Routine KZUIDailyChallengeNextContainer::EnuRemainingTime() {
    for (;;) {
        if (timeText) timeText->SetText(RemainingTimeText(rt::LocalClock::Current().NowTicks()));
        // Real time: the screen counts down whatever the game's time scale.
        co_await rt::WaitRealtime(RefreshInterval);
    }
}
