#pragma once
// The stage mode's menu on the result screen: home, retry and next, fading in one after another
// while the row drops into place (see KZUIResultDropInContainer).
#include "ui/result/KZUIResultDropInContainer.h"

class KZUIResultToHomeBtn;
class KZUIResultStageMenuRetryBtn;
class KZUIResultStageMenuNextBtn;

class KZUIResultStageMenuContainer : public KZUIResultDropInContainer {
public:
    static constexpr float HomeBtnDelay = 0.3f;
    static constexpr float RetryBtnDelay = 0.6f;
    static constexpr float NextBtnDelay = 0.9f;

    KZUIResultToHomeBtn* homeBtn = nullptr;           // child "Home Btn"
    KZUIResultStageMenuRetryBtn* retryBtn = nullptr;  // child "Retry Btn"
    KZUIResultStageMenuNextBtn* nextBtn = nullptr;    // child "Next Btn"

    // From the result panel's Create: transparent, and every button created.
    void Create();
    void Show();
    void Hide();
};
