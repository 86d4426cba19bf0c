#pragma once
// The free-coins gift: a few coins for the taking, once per showing. The amount is drawn anew at
// each showing (more for players of at most four games), the coin glows behind a focus
// highlight and the button blinks (its face and label swap colours) until the gift is taken.
#include <glm/vec4.hpp>

#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

namespace rt {
class Node;
class Text;
class UiImage;
}  // namespace rt
class KZUIFocusEffectBg;

class KZUIResultLureCoinFreeContainer : public rt::Behaviour {
public:
    static constexpr float FocusSwapSeconds = 0.6f;
    // Plays above which the gift is the smaller one.
    static constexpr int NewPlayerPlayCount = 4;

    // Set in the scene.
    rt::Text* coinAmountText = nullptr;
    KZUIFocusEffectBg* coinFocusEffectBg = nullptr;
    rt::Node* btnFgGameObj = nullptr;  // the button's cover once the gift is taken
    rt::UiImage* btnImg = nullptr;
    rt::Text* btnText = nullptr;

    int addCoinCount = 0;

    void Create();
    void Show();
    void Hide();
    void OnClickGetCoin();

    bool IsTaken() const;
    // The gift for a player of `playCountAllTime` plays: a share of the sudden reward's minimum.
    static int DrawCoinCount(int playCountAllTime);

private:
    rt::Routine EnuFocus();

    // The button's colours as the scene gives them, so every showing starts the same.
    glm::vec4 btnImgColor{1.0f};
    glm::vec4 btnTextColor{1.0f};
};
