#pragma once
// The navigation bar: a strip over every screen with the left button (settings or back), the
// rank display and the coin display with the shop button. It never fades with the screens; each
// screen asks for its left button when it shows, and the states tint the bar's widgets bright
// over the game view and dark over the light panel backgrounds.
#include <glm/vec4.hpp>

#include "platform/core/Singleton.h"
#include "platform/scene/Behaviour.h"

namespace rt {
class CanvasGroup;
class Node;
class UiImage;
}  // namespace rt
class KZUINaviBackBtn;
class KZUISettingsBtn;
class KZUINaviCoinContainer;
class KZUINaviRankContainer;

class KZUINaviContainer : public rt::Behaviour, public rt::Singleton<KZUINaviContainer> {
public:
    enum class ButtonShowTargetType { None = -1, Setting = 0, Back = 1, End = 2 };

    static constexpr float LeftBtnAniDuration = 0.3f;
    static constexpr float WidgetColorAniDuration = 0.3f;

    rt::CanvasGroup* canvasGroup = nullptr;
    rt::Node* settingBtnObj = nullptr;  // child "Settings Btn"
    rt::Node* backBtnObj = nullptr;     // child "Back Btn"
    KZUINaviBackBtn* backBtn = nullptr;
    KZUISettingsBtn* settingsBtn = nullptr;
    // The coin display (child "Coin Container") and the rank display (child "Rank Container").
    KZUINaviCoinContainer* coinContainer = nullptr;

    glm::vec4 brightWidgetColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 darkWidgetColor{0.0f, 0.0f, 0.0f, 1.0f};
    // The tint the last completed tint animation reached.
    glm::vec4 currWidgetColor{1.0f, 1.0f, 1.0f, 1.0f};
    int tweenColorUniqueId = -1;
    ButtonShowTargetType leftBtnShowTargetType = ButtonShowTargetType::None;

    KZUINaviRankContainer* GetRankContainer() const { return rankContainer; }

    // From the UI root's Create.
    void Create();
    void StartPlayBeginState();
    void StartResultBeginState();

    void ShowSettingsBtn();
    void ShowBackBtn();
    // Tints every widget from the last completed tint towards `targetColor`.
    void StartAniColor(const glm::vec4& targetColor, float aniDuration);

    // How far the bar moves down on a screen taller than 1:2 (canvas units, negative is down),
    // 0 otherwise.
    static float VerticalOffsetFor(int screenWidth, int screenHeight, float canvasWidth);

private:
    void ApplyWidgetColor(const glm::vec4& color);
    void SetSettingsBtnColor(const glm::vec4& color);
    // Pops `show` in (after the other has started to go) and shrinks `hide` away.
    void SwapLeftBtn(rt::Node* show, rt::Node* hide);
    static bool IsResultState();

    KZUINaviRankContainer* rankContainer = nullptr;
};
