#pragma once
// The endless mode's continue offer on the result screen: the title bar, the coin button, the
// video button and the home button. It drops into place and its buttons fade in one after
// another (see KZUIResultDropInContainer).
#include <array>
#include <glm/vec2.hpp>

#include "ui/result/KZUIResultDropInContainer.h"

namespace rt {
class RectTransform;
}  // namespace rt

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
    struct Placement {
        rt::RectTransform* rect = nullptr;
        glm::vec2 anchorMin{0.0f}, anchorMax{0.0f}, pivot{0.0f}, anchoredPosition{0.0f}, sizeDelta{0.0f};
    };
    // Title bar, coin, video and home buttons as the scene places them.
    std::array<Placement, 4> scenePlacement;
};
