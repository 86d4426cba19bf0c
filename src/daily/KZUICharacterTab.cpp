/*
 * Raises and lowers one tab and passes taps on to the panel. Create() takes the anchors found in
 * the scene as the lowered position and derives the raised one from them, so it has to run before
 * any move, while the tab is down. Selected() and Unselected() give their target to MoveTo(),
 * which reaches SetAnchors() either directly or through a tween.
 */
#include "daily/KZUICharacterTab.h"

#include <string>

#include "daily/KZUICharacterPanel.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/KZSoundFXManager.h"

void KZUICharacterTab::Create(KZCharacterType _characterType) {
    characterType = _characterType;
    rt::Node* node = GetNode();
    rectTrans = node->GetComponent<rt::RectTransform>();
    if (rt::Node* icon = node->Find("Icon")) iconImg = icon->GetComponent<rt::UiImage>();
    if (rt::Node* count = node->Find("Item Count")) itemCountText = count->GetComponent<rt::Text>();
    if (rectTrans == nullptr || iconImg == nullptr || itemCountText == nullptr)
        rt::Log::Error(node->Path() +
                       ": a character tab needs a RectTransform and the children \"Icon\" (Image) and \"Item "
                       "Count\" (Text)");
    if (rectTrans == nullptr) return;
    vec2AchorMin = vec2UnselectedAchorMin = rectTrans->anchorMin;
    vec2AchorMax = vec2UnselectedAchorMax = rectTrans->anchorMax;
    // Both anchors move by the same amount, so the tab rises without changing its height: 0.80 to
    // 0.90 becomes 0.82 to 0.92.
    vec2SelectedAchorMin = vec2UnselectedAchorMin + glm::vec2(0.0f, SelectedRise);
    vec2SelectedAchorMax = vec2UnselectedAchorMax + glm::vec2(0.0f, SelectedRise);
    if (iconImg != nullptr) iconImg->color = unselectedColor;
    if (itemCountText != nullptr) itemCountText->color = unselectedColor;
}

void KZUICharacterTab::UpdateItemCountText(int unlockedCount, int totalCount) {
    if (itemCountText != nullptr)
        itemCountText->SetText(std::to_string(unlockedCount) + " / " + std::to_string(totalCount));
}

void KZUICharacterTab::Selected(bool withAni, float delay) {
    MoveTo(vec2SelectedAchorMin, vec2SelectedAchorMax, selectedColor, withAni, delay);
}

void KZUICharacterTab::Unselected(bool withAni) {
    MoveTo(vec2UnselectedAchorMin, vec2UnselectedAchorMax, unselectedColor, withAni, 0.0f);
}

void KZUICharacterTab::MoveTo(glm::vec2 targetMin, glm::vec2 targetMax, const glm::vec4& color, bool withAni,
                              float delay) {
    // An older tween, even one still waiting out its delay, would go on writing anchors against
    // this move, so it is cancelled first. The colours change at once and do not wait for the
    // delay.
    rt::Tween::CancelOwner(this);
    if (iconImg != nullptr) iconImg->color = color;
    if (itemCountText != nullptr) itemCountText->color = color;
    if (!withAni) {
        SetAnchors(targetMin, targetMax);
        return;
    }
    // From wherever the tab is now, so a tap in the middle of a move does not jump.
    const glm::vec2 fromMin = vec2AchorMin;
    const glm::vec2 fromMax = vec2AchorMax;
    // OutBack runs past 1 before it settles, so the tab overshoots its place a little; clamping t
    // would lose that. Unscaled time keeps the move going while game time is slowed or stopped.
    rt::Tween::Value(this, 0.0f, 1.0f, AniDuration)
        .SetDelay(delay)
        .SetEase(rt::Ease::OutBack)
        .SetUnscaled()
        .OnUpdate([this, fromMin, fromMax, targetMin, targetMax](float t) {
            SetAnchors(glm::vec2(fromMin.x, fromMin.y + (targetMin.y - fromMin.y) * t),
                       glm::vec2(fromMax.x, fromMax.y + (targetMax.y - fromMax.y) * t));
        });
}

// The anchors are kept in the tab as well, because the next MoveTo() starts from them.
void KZUICharacterTab::SetAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax) {
    vec2AchorMin = anchorMin;
    vec2AchorMax = anchorMax;
    if (rectTrans == nullptr) return;
    rectTrans->anchorMin = anchorMin;
    rectTrans->anchorMax = anchorMax;
}

void KZUICharacterTab::OnClick() {
    KZUICharacterPanel* panel = KZUICharacterPanel::Instance();
    // The panel lowers the old tab and refills the grid inside this call. It returns false for the
    // tab already open, which then neither clicks nor moves.
    if (panel != nullptr && panel->SetOpenedCharacterTab(this)) {
        if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
        Selected(true, 0.0f);
    }
}
