#pragma once
// The coin display of the navigation bar: the balance (right-aligned, the coin icon to its left),
// the gain label and the shop button. Every coin gain or spend counts the balance up or down.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Singleton.h"
#include "platform/scene/Behaviour.h"

namespace rt {
class RectTransform;
class Text;
}  // namespace rt
class KZUINaviCoinAddContainer;
class KZUINaviShopBtn;

class KZUINaviCoinContainer : public rt::Behaviour, public rt::Singleton<KZUINaviCoinContainer> {
public:
    // Width of one character of the balance text and the gap to the icon, canvas units.
    static constexpr int CurrCoinFontSize = 36;
    static constexpr int SpaceCoinIconAndText = 24;
    static constexpr float CountUpSecondsPerCoin = 0.1f;
    static constexpr float CountUpMaxSeconds = 1.0f;
    static constexpr float LackPulseSeconds = 0.3f;

    rt::Text* currCoinText = nullptr;                    // child "Curr Coin Count"
    rt::RectTransform* currCoinIconRectTrans = nullptr;  // child "Curr Coin Icon"
    glm::vec2 vec2CurrCoinIconAnchoredPos{0.0f};
    KZUINaviCoinAddContainer* addContainer = nullptr;  // child "Add Container"
    int uniqueIdSetCurrCoin = -1;
    int uniqueIdFocusLackCoinCount = -1;

    KZUINaviShopBtn* GetShopBtn() const { return shopBtn; }

    void Create();
    // Shows the balance at once, with no gain label (after loading saved data from elsewhere).
    void SetCoinCount(int currCoinCount);
    // After a coin change: the gain label, and the balance counting to its new value.
    void SetCoinCount(int currCoinCount, int addCoinCount);
    // The coins-lacking cue: the balance pulses and the shop button shakes.
    void FocusAniCurrentCoinLack();
    void SetColor(const glm::vec4& color);

    // Seconds the balance takes to count through a change (0: at once).
    static float CountUpDuration(int addCoinCount);

private:
    void ShowCoinText(int coinCount);
    void PlaceIcon();

    KZUINaviShopBtn* shopBtn = nullptr;  // child "Shop Btn"
};
