#pragma once
// The countdown to local midnight, when the next challenges come, under a pulsing coin.
#include <cstdint>
#include <string>

#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

namespace rt {
class Text;
}  // namespace rt
class KZUIFocusEffectBg;

class KZUIDailyChallengeNextContainer : public rt::Behaviour {
public:
    static constexpr float RefreshInterval = 0.2f;

    KZUIFocusEffectBg* coinFocusEffectBg = nullptr;
    rt::Text* timeText = nullptr;

    void Create();
    void Show();
    void Hide();

    // "hh:mm:ss" left until midnight at local time `ticks`, counted as 23 - hour, 59 - minute,
    // 59 - second (23:59:59 just after midnight, 00:00:00 in the day's last second).
    static std::string RemainingTimeText(int64_t ticks);

private:
    rt::Routine EnuRemainingTime();
};
