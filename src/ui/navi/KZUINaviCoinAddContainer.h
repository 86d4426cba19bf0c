#pragma once
// The gain label beside the balance: "+5" with a coin icon, fading in on every coin change and
// out again 3 s after it has fully appeared.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/Behaviour.h"

namespace rt {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace rt

class KZUINaviCoinAddContainer : public rt::Behaviour {
public:
    // Width of one character of the label and the gap to the icon, canvas units.
    static constexpr int CurrCoinFontSize = 33;
    static constexpr int SpaceCoinIconAndText = 10;
    static constexpr float FadeDuraion = 0.3f;
    static constexpr float HideDelaySeconds = 3.0f;

    rt::CanvasGroup* canvasGroup = nullptr;
    rt::Text* countText = nullptr;                   // child "Count"
    rt::RectTransform* coinIconRectTrans = nullptr;  // child "Icon"
    glm::vec2 vec2CoinIconAnchoredPos{0.0f};
    // Every gain shown since start-up, summed.
    int playAddCoinNum = 0;

    void Create();
    void AddCoin(int addValue);
    void Show();
    void Hide();
    void SetColor(const glm::vec4& color);

    // The icon's x for a label text of this many characters after a change of `addValue`.
    static float IconXFor(int textLength, int addValue);

private:
    void SetAlpha(float alpha);
    float Alpha() const;
};
