/*
 * Shows a coin change as signed text with an icon to its left, then fades it away. AddCoin sets
 * the text and places the icon, Show fades in, and Hide, chained to its end, waits and fades out.
 * Both fades belong to the same node, so a new change cancels whichever is pending and the wait
 * starts again. Create has to run first, as it finds the parts; a missing one is logged and then
 * skipped.
 */
#include "ui/navi/KZUINaviCoinAddContainer.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void KZUINaviCoinAddContainer::Create() {
    rt::Node* node = GetNode();
    canvasGroup = node->GetComponent<rt::CanvasGroup>();
    if (canvasGroup == nullptr)
        rt::Log::Error(node->Path() + ": the gain label needs a CanvasGroup to fade; it stays visible");
    SetAlpha(0.0f);
    if (rt::Node* count = node->Find("Count")) countText = count->GetComponent<rt::Text>();
    if (rt::Node* icon = node->Find("Icon")) coinIconRectTrans = icon->GetComponent<rt::RectTransform>();
    if (countText == nullptr)
        rt::Log::Error(node->Path() + ": the gain label has no child \"Count\" with a Text");
    if (coinIconRectTrans == nullptr) rt::Log::Error(node->Path() + ": the gain label has no child \"Icon\"");
    if (coinIconRectTrans != nullptr) vec2CoinIconAnchoredPos = coinIconRectTrans->anchoredPosition;
}

void KZUINaviCoinAddContainer::SetAlpha(float alpha) {
    if (canvasGroup != nullptr) canvasGroup->alpha = alpha;
}

float KZUINaviCoinAddContainer::Alpha() const {
    // Without a CanvasGroup the label counts as fully visible, which gives the fade in Show a
    // length of zero.
    return canvasGroup != nullptr ? canvasGroup->alpha : 1.0f;
}

// The icon moves further left as the text grows: "+5" gives -(2 * 33 + 10) = -76, and "-5" gives
// -76 + 16.5 = -59.5.
float KZUINaviCoinAddContainer::IconXFor(int textLength, int addValue) {
    const float x = -(static_cast<float>(textLength) * CurrCoinFontSize + SpaceCoinIconAndText);
    // A minus sign is narrower than a digit: half a character back.
    return addValue < 0 ? CurrCoinFontSize * 0.5f + x : x;
}

void KZUINaviCoinAddContainer::AddCoin(int addValue) {
    playAddCoinNum += addValue;
    // to_string writes the minus sign itself, so just a gain needs a sign added; zero shows as a
    // plain "0".
    std::string text = addValue > 0 ? "+" : "";
    text += std::to_string(addValue);
    if (countText != nullptr) countText->SetText(text);
    if (coinIconRectTrans != nullptr) {
        vec2CoinIconAnchoredPos.x = IconXFor(static_cast<int>(text.size()), addValue);
        coinIconRectTrans->anchoredPosition = vec2CoinIconAnchoredPos;
    }
    Show();
}

void KZUINaviCoinAddContainer::Show() {
    rt::Node* node = GetNode();
    rt::Tween::CancelOwner(node);
    // From wherever a fade-out had got to.
    const float from = Alpha();
    // The time shrinks with the distance left: from alpha 0.4 it is 0.6 * 0.3 = 0.18 s.
    rt::Tween::Value(node, from, 1.0f, (1.0f - from) * FadeDuraion)
        .SetEase(rt::Ease::OutQuad)
        .OnUpdate([this](float alpha) { SetAlpha(alpha); })
        .OnComplete([this] { Hide(); });
}

void KZUINaviCoinAddContainer::Hide() {
    rt::Tween::Value(GetNode(), 1.0f, 0.0f, FadeDuraion)
        .SetDelay(HideDelaySeconds)
        .SetEase(rt::Ease::InQuad)
        .OnUpdate([this](float alpha) { SetAlpha(alpha); });
}

void KZUINaviCoinAddContainer::SetColor(const glm::vec4& color) {
    if (countText != nullptr) countText->color = color;
}
