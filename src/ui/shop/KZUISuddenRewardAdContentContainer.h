#pragma once
// The sudden offer's card: the coin amount drawn for this showing ("+ 73"), the highlight behind
// the coin and the watch button.
#include "platform/scene/Behaviour.h"

namespace rt {
class Text;
}  // namespace rt
class KZUIFocusEffectBg;
class KZUISuddenRewardAdVideoBtn;

class KZUISuddenRewardAdContentContainer : public rt::Behaviour {
public:
    // Under the child "Content".
    rt::Text* rewardCoinAmountText = nullptr;        // "Coin Amount"
    KZUIFocusEffectBg* coinFocusEffectBg = nullptr;  // "Coin Focus Effect Bg"
    KZUISuddenRewardAdVideoBtn* videoBtn = nullptr;  // "Video Watch Btn"

    void Create();
    // Draws a new amount (50 to 100, both included) into KZDataManager.currSuddenRewardADCoinCount
    // and shows it; the highlight and the button start.
    void Show();
    void Hide();
};
