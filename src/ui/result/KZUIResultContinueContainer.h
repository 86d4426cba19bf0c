#pragma once
// The endless mode's continue offer on the result screen: the title bar, the coin button, the
// video button and the home button. It drops into place and its buttons fade in one after
// another (see KZUIResultDropInContainer).
#include "ui/result/KZUIResultDropInContainer.h"

class KZUIResultContinueTitleBar;
class KZUIResultContinueCoinBtn;
class KZUIResultContinueVideoADBtn;
class KZUIResultToHomeBtn;

class KZUIResultContinueContainer : public KZUIResultDropInContainer {
public:
    static constexpr float CoinBtnDelay = 0.3f;
    static constexpr float RewardVideoBtnDelay = 0.6f;
    static constexpr float HomeBtnDelay = 0.9f;

    KZUIResultContinueTitleBar* titleBar = nullptr;          // child "Title Bar"
    KZUIResultContinueCoinBtn* coinBtn = nullptr;            // child "Coin Btn"
    KZUIResultContinueVideoADBtn* rewardVideoBtn = nullptr;  // child "Reward Video Btn"
    KZUIResultToHomeBtn* homeBtn = nullptr;                  // child "Home Btn"

    // From the result panel's Create: transparent, and every button created.
    void Create();
    void Show();
    void Hide();
};
