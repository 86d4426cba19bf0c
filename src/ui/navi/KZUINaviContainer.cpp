#include "ui/navi/KZUINaviContainer.h"

#include <glm/glm.hpp>

#include "flow/KZConst.h"
#include "flow/KZGameManager.h"
#include "platform/core/Log.h"
#include "platform/loop/Screen.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "ui/navi/KZUINaviBackBtn.h"
#include "ui/navi/KZUINaviCoinContainer.h"
#include "ui/navi/KZUINaviRankContainer.h"
#include "ui/navi/KZUINaviShopBtn.h"
#include "ui/settings/KZUISettingsBtn.h"

namespace {
// Returns null after logging, and callers check for it, so one missing child doesn't stop the rest
// of the bar from being set up.
rt::Node* FindNaviChild(rt::Node* parent, const char* path) {
    rt::Node* child = parent->Find(path);
    if (child == nullptr)
        rt::Log::Error(parent->Path() + ": the navigation bar has no child \"" + path + "\"");
    return child;
}
}  // namespace

float KZUINaviContainer::VerticalOffsetFor(int screenWidth, int screenHeight, float canvasWidth) {
    // Whole-number arithmetic avoids rounding at the limit: 1080 x 2160 is exactly 1:2 and gives
    // 0, while 1080 x 2340 is taller (2340 > 2160) and goes on.
    if (screenHeight <= 2 * screenWidth) return 0.0f;
    // The shortfall of the canvas width against half the canvas height; a width below that half
    // gives a negative value, which moves the bar down.
    return canvasWidth - KZConst::CanvasHeight * 0.5f;
}

void KZUINaviContainer::Create() {
    rt::Node* node = GetNode();
    canvasGroup = node->GetComponent<rt::CanvasGroup>();
    settingBtnObj = FindNaviChild(node, "Settings Btn");
    backBtnObj = FindNaviChild(node, "Back Btn");
    if (settingBtnObj != nullptr) {
        settingsBtn = settingBtnObj->GetComponent<KZUISettingsBtn>();
        if (settingsBtn != nullptr) settingsBtn->Create();
    }
    if (backBtnObj != nullptr) {
        backBtn = backBtnObj->GetComponent<KZUINaviBackBtn>();
        backBtnObj->SetLocalScale(glm::vec3(0.0f));
        if (backBtn != nullptr) backBtn->Create();
    }
    if (rt::Node* rank = FindNaviChild(node, "Rank Container"))
        rankContainer = rank->GetComponent<KZUINaviRankContainer>();
    if (rt::Node* coin = FindNaviChild(node, "Coin Container"))
        coinContainer = coin->GetComponent<KZUINaviCoinContainer>();
    if (rankContainer != nullptr) rankContainer->Create();
    if (coinContainer != nullptr) coinContainer->Create();
    currWidgetColor = brightWidgetColor;

    // Below the notch of screens taller than 1:2: both vertical offsets of the bar's rectangle
    // become the same value, so it keeps its height and moves down.
    const rt::Screen& screen = rt::Screen::Current();
    const float offset = VerticalOffsetFor(screen.width, screen.height, KZConst::CanvasWidth());
    auto* rect = node->GetComponent<rt::RectTransform>();
    if (offset != 0.0f && rect != nullptr) {
        // The bottom offset is anchoredPosition.y - sizeDelta.y * pivot.y and the top one adds
        // sizeDelta.y: both equal `offset` with no size of its own beyond the anchors.
        rect->sizeDelta.y = 0.0f;
        rect->anchoredPosition.y = offset;
    }
    // On a canvas narrower than a 16:9 phone's the rank and the coins would run into each other
    // and into the best score under them: the bar keeps the phone's proportions instead. Its
    // rectangle is made as wide as the phone's canvas and scaled down about the middle of its top
    // edge, so it spans the canvas exactly and its top stays where the lines above put it.
    const float scale = KZConst::NarrowCanvasScale();
    if (scale < 1.0f && rect != nullptr) {
        const float width = KZConst::CanvasWidth();
        rect->pivot = glm::vec2(0.5f, 1.0f);
        rect->sizeDelta.x = width / scale - width;
        node->SetLocalScale(glm::vec3(scale, scale, 1.0f));
    }
}

void KZUINaviContainer::StartPlayBeginState() {
    if (coinContainer != nullptr && coinContainer->GetShopBtn() != nullptr)
        coinContainer->GetShopBtn()->Hide();
}

void KZUINaviContainer::StartResultBeginState() {
    if (coinContainer != nullptr && coinContainer->GetShopBtn() != nullptr)
        coinContainer->GetShopBtn()->Show();
    // The tint is set here directly, because during the result states the left button's changes
    // leave it alone.
    StartAniColor(darkWidgetColor, WidgetColorAniDuration);
}

bool KZUINaviContainer::IsResultState() {
    const KZGameManager* game = KZGameManager::Instance();
    // Without a game manager the bar counts as outside the result, so the tint follows the left
    // button.
    if (game == nullptr) return false;
    return game->currGameState == KZGameState::ResultBegin || game->currGameState == KZGameState::Result ||
           game->currGameState == KZGameState::ResultEnd;
}

void KZUINaviContainer::SwapLeftBtn(rt::Node* show, rt::Node* hide) {
    if (show != nullptr) {
        show->SetActive(true);
        // This button may still be shrinking from the previous swap. Cancelling that tween also
        // drops its completion step, which would otherwise switch the button off after it has been
        // shown again.
        rt::Tween::CancelOwner(show);
        // The delay equals the other button's shrink time, so the pop begins at 0.3 s, when the
        // other has gone.
        rt::Tween::Scale(show, glm::vec3(1.0f), LeftBtnAniDuration)
            .SetDelay(LeftBtnAniDuration)
            .SetEase(rt::Ease::OutElastic)
            .SetUnscaled();
    }
    if (hide != nullptr) {
        rt::Tween::CancelOwner(hide);
        // The node is switched off on completion and not at once, or the shrinking would never be
        // seen.
        rt::Tween::Scale(hide, glm::vec3(0.0f), LeftBtnAniDuration)
            .SetEase(rt::Ease::InBack)
            .SetUnscaled()
            .OnComplete([hide] { hide->SetActive(false); });
    }
}

void KZUINaviContainer::ShowSettingsBtn() {
    // A screen may ask for the button that is already there; returning keeps the swap and the tint
    // from restarting. The type starts as None, so the first request always goes through.
    if (leftBtnShowTargetType == ButtonShowTargetType::Setting) return;
    leftBtnShowTargetType = ButtonShowTargetType::Setting;
    SwapLeftBtn(settingBtnObj, backBtnObj);
    if (!IsResultState()) StartAniColor(brightWidgetColor, WidgetColorAniDuration);
}

void KZUINaviContainer::ShowBackBtn() {
    if (leftBtnShowTargetType == ButtonShowTargetType::Back) return;
    leftBtnShowTargetType = ButtonShowTargetType::Back;
    SwapLeftBtn(backBtnObj, settingBtnObj);
    // Skipped in the result states, where StartResultBeginState has already started the dark tint.
    if (!IsResultState()) StartAniColor(darkWidgetColor, WidgetColorAniDuration);
}

void KZUINaviContainer::StartAniColor(const glm::vec4& targetColor, float aniDuration) {
    // Two tint tweens at once would write different colours to the same widgets, so the older one
    // is stopped.
    if (tweenColorUniqueId != -1) rt::Tween::Cancel(tweenColorUniqueId);
    // An interrupted animation leaves currWidgetColor alone: the next one starts from the last
    // tint that was reached.
    tweenColorUniqueId = rt::Tween::Value(this, 0.0f, 1.0f, aniDuration)
                             .SetUnscaled()
                             .OnUpdate([this, targetColor](float t) {
                                 // currWidgetColor stays fixed while the tween runs, which keeps
                                 // the blend even: from white to black, t = 0.25 gives 0.75 per
                                 // colour channel. Updating it at each step would compound the
                                 // blends.
                                 ApplyWidgetColor(glm::mix(currWidgetColor, targetColor, t));
                             })
                             .OnComplete([this, targetColor] {
                                 // Moves the starting point forward once the target is reached,
                                 // ready for the next animation.
                                 currWidgetColor = targetColor;
                                 tweenColorUniqueId = -1;
                             })
                             .Id();
}

void KZUINaviContainer::ApplyWidgetColor(const glm::vec4& color) {
    SetSettingsBtnColor(color);
    if (backBtn != nullptr) backBtn->SetColor(color);
    if (rankContainer != nullptr) rankContainer->SetColor(color);
    if (coinContainer != nullptr) coinContainer->SetColor(color);
}

void KZUINaviContainer::SetSettingsBtnColor(const glm::vec4& color) {
    if (settingsBtn != nullptr) settingsBtn->SetColor(color);
}
