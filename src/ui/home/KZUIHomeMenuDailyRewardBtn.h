#pragma once
// The home screen's menu button that opens the daily reward. Its badge pulses once a reward is
// ready: the button waits for the smallest remaining time while it is shown.
#include "platform/core/Singleton.h"
#include "platform/routine/Routine.h"
#include "ui/home/KZUIHomeMenuBtn.h"

namespace rt {
class Node;
}  // namespace rt
class KZUIFocusEffectBg;

class KZUIHomeMenuDailyRewardBtn : public KZUIHomeMenuBtn, public rt::Singleton<KZUIHomeMenuDailyRewardBtn> {
public:
    static constexpr float RecheckInterval = 1.0f;

    // Set in the scene.
    rt::Node* notiIconObj = nullptr;
    KZUIFocusEffectBg* notiFocusEffectBg = nullptr;

    void Create() override;
    void Show(float delay) override;
    void Hide() override;
    void OnClick() override;

    bool IsRewardNotiShown() const { return isNotiShown; }

private:
    rt::Routine EnuCheckRewardNoti();
    void HideRewardNoti();

    bool isNotiShown = false;
};
