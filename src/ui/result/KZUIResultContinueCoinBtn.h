#pragma once
// The continue offer's coin button: pays the continue price and plays on from the same wave with
// the same score. Once a run has used its continue, the "Fg" cover greys the button out.
#include "ui/result/KZUIResultFadeBtn.h"

namespace rt {
class Node;
class Text;
}  // namespace rt

class KZUIResultContinueCoinBtn : public KZUIResultFadeBtn {
public:
    rt::Text* coinAmountText = nullptr;  // child "Coin Amount"
    rt::Node* fgGameObj = nullptr;       // child "Fg": the cover of an unavailable button

    void Create() override;
    // Shows the price, and the cover when this run has continued already.
    void Show(float delay) override;
    // Covered: nothing. Enough coins: continue. Too few: the coin counter says so (and the shop
    // opens, once the game has one).
    void OnClick();

    bool IsCovered() const;
};
