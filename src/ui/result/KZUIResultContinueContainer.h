#pragma once
// The endless mode's continue offer on the result screen: the title bar, the coin button, the
// video button and the home button. It drops into place and its buttons fade in one after
// another; it takes no touches while it is hidden, so a tap during the screen's fade-out (or on
// a result screen without the offer) cannot continue or go home a second time.
#include "platform/scene/Behaviour.h"

namespace rt {
class CanvasGroup;
}  // namespace rt
class KZUIResultContinueTitleBar;
class KZUIResultContinueCoinBtn;
class KZUIResultContinueVideoADBtn;
class KZUIResultToHomeBtn;

class KZUIResultContinueContainer : public rt::Behaviour {
public:
    static constexpr float ShowDuration = 0.3f;
    static constexpr float CoinBtnDelay = 0.3f;
    static constexpr float RewardVideoBtnDelay = 0.6f;
    static constexpr float HomeBtnDelay = 0.9f;

    rt::CanvasGroup* canvasGroup = nullptr;
    KZUIResultContinueTitleBar* titleBar = nullptr;          // child "Title Bar"
    KZUIResultContinueCoinBtn* coinBtn = nullptr;            // child "Coin Btn"
    KZUIResultContinueVideoADBtn* rewardVideoBtn = nullptr;  // child "Reward Video Btn"
    KZUIResultToHomeBtn* homeBtn = nullptr;                  // child "Home Btn"

    // From the result panel's Create: transparent, and every button created.
    void Create();
    void Show();
    void Hide();

private:
    void SetShown(float alpha, bool interactable);
};
