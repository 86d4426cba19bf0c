#pragma once
// The endless mode's continue offer on the result screen: the title bar, the coin button, the
// video button and the home button. It drops into place and its buttons fade in one after
// another (see KZUIResultDropInContainer).
#include <array>

#include "platform/ui/RectTransform.h"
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

    // The scene's layout, or the one that keeps every button above the medium-rectangle ad
    // (its top edge sits at 60% of the screen's height): the home button beside the title and
    // shorter coin and video buttons.
    void SetLayoutAboveRectangle(bool aboveRectangle);

private:
    // Title bar, coin, video and home buttons, and where the scene places them.
    std::array<rt::RectTransform*, 4> partRects{};
    std::array<rt::RectTransform::Placement, 4> scenePlacement{};
};
