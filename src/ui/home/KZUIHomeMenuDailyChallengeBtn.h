#pragma once
// The home screen's menu button that opens today's challenges. Its badge pulses while a reached
// challenge waits to be collected.
#include "platform/core/Singleton.h"
#include "ui/home/KZUIHomeMenuBtn.h"

namespace rt {
class Node;
}  // namespace rt
class KZUIFocusEffectBg;

class KZUIHomeMenuDailyChallengeBtn : public KZUIHomeMenuBtn,
                                      public rt::Singleton<KZUIHomeMenuDailyChallengeBtn> {
public:
    // Set in the scene.
    rt::Node* notiIconObj = nullptr;
    KZUIFocusEffectBg* notiFocusEffectBg = nullptr;
    // Reached challenges not yet collected.
    int rewardNotiCount = 0;

    void Create() override;
    void Show(float delay) override;
    void Hide() override;
    void SetRewardNotiCount(int count) { rewardNotiCount = count; }
    void AddRewardNotiCount() { ++rewardNotiCount; }
    void SubtractRewardNotiCount() { --rewardNotiCount; }
    void ShowRewardNotiEffects();
    // The badge after a recount, while the button is shown.
    void ShowRewardNotiEffectsIfWaiting();
    void OnClick() override;

    bool IsRewardNotiShown() const { return isNotiShown; }

private:
    void HideRewardNotiEffects();

    bool isShown = false;
    bool isNotiShown = false;
};
