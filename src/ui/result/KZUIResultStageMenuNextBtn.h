#pragma once
// The stage menu's next button: it names the stage that comes after the one just played
// ("Lv 1-6"; the first of the next level after a level's last stage) and opens its preview over
// the result screen. It is greyed (opacity 0.3) and answers a tap with the warning click while
// the stage just played is not cleared, and after the last stage of the last level (then with
// no title).
#include "ui/result/KZUIResultFadeBtn.h"

namespace rt {
class Text;
}  // namespace rt

class KZUIResultStageMenuNextBtn : public KZUIResultFadeBtn {
public:
    static constexpr float GreyedAlpha = 0.3f;

    rt::Text* titleText = nullptr;  // child "Title"
    int nextStageLevel = 0;
    int nextStageNum = 0;
    bool isClickable = false;

    void Create() override;
    // Works out the next stage and whether it can be played, then fades in (to full opacity, or
    // greyed) after `delay`.
    void Show(float delay) override;
    void OnClick();
};
