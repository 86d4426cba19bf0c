#pragma once
// The shop button beside the balance: pops in and out with the states and shakes when the
// player lacks coins.
#include <glm/vec4.hpp>

#include "platform/scene/Behaviour.h"

namespace rt {
class UiImage;
}  // namespace rt

class KZUINaviShopBtn : public rt::Behaviour {
public:
    static constexpr float PopSeconds = 0.3f;
    static constexpr float ShakeSeconds = 0.3f;
    static constexpr int ShakePlays = 6;
    static constexpr float ShakeFromDegrees = -0.01f;
    static constexpr float ShakeToDegrees = -10.0f;

    rt::UiImage* iconImg = nullptr;  // child "Icon"
    int uniqueIdFocusLackCoinShopBtn = -1;

    // From the coin display's Create: takes the icon.
    void Create();
    void Show();
    void Hide();
    void OnClick();
    // What a screen does when the player cannot pay: opens the shop as a tap here would, and the
    // shop says that coins are lacking.
    void OpenForCoinLack();
    void FocusAniCurrentCoinLack();
    void SetColor(const glm::vec4& color);
};
