/*
 * Moves a level tab between a low and a raised position by writing its RectTransform anchors, and
 * shows the level's cleared share. Create records the low anchors and derives the raised ones;
 * SetAnchorsY blends between the two, at once or from a tween owned by the tab. A tap first asks
 * KZUIStagePanel, which lowers the open tab, and this one rises if the panel agrees. Selecting
 * also stores the level in KZGameManager for the stage buttons and the preview.
 */
#include "stage/KZUIStageLevelTab.h"

#include <algorithm>
#include <string>

#include "data/KZDataManager.h"
#include "flow/KZGameManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/KZSoundFXManager.h"
#include "stage/KZStageManager.h"
#include "stage/KZUIStagePanel.h"

int KZUIStageLevelTab::ProgressPercent(int cleared, int total) {
    if (total <= 0) return 0;
    // The clamp keeps the result within 0 to 100 even if the cleared count exceeds the total.
    // Integer division drops the fraction: 15 of 16 gives 1500 / 16 = 93.
    return std::clamp(cleared, 0, total) * 100 / total;
}

void KZUIStageLevelTab::Create(int _level) {
    stageLevel_ = _level;
    rt::Node* node = GetNode();
    rectTrans = node->GetComponent<rt::RectTransform>();
    if (rt::Node* child = node->Find("Progress")) progressText = child->GetComponent<rt::Text>();
    if (rectTrans == nullptr || progressText == nullptr)
        rt::Log::Error(node->Path() +
                       ": a level tab needs a RectTransform and a child \"Progress\" with a Text");
    if (rectTrans != nullptr) {
        // The anchors found now become the low position, so Create has to run while the tab is not
        // raised.
        vec2UnselectedAchorMin = rectTrans->anchorMin;
        vec2UnselectedAchorMax = rectTrans->anchorMax;
    }
    vec2SelectedAchorMin = vec2UnselectedAchorMin + glm::vec2(0.0f, SelectedRaise);
    vec2SelectedAchorMax = vec2UnselectedAchorMax + glm::vec2(0.0f, SelectedRaise);
    vec2AchorMin = vec2UnselectedAchorMin;
    vec2AchorMax = vec2UnselectedAchorMax;
}

void KZUIStageLevelTab::UpdateProgress() {
    const KZStageManager* stages = KZStageManager::Instance();
    KZDataManager* data = KZDataManager::Instance();
    const int total = stages != nullptr ? stages->GetTotalStageCount(stageLevel_) : 0;
    const int cleared = data != nullptr ? data->GetClearStageNum(stageLevel_) : 0;
    if (progressText != nullptr) progressText->text = std::to_string(ProgressPercent(cleared, total)) + "%";
}

void KZUIStageLevelTab::ApplyAnchors() {
    if (rectTrans == nullptr) return;
    rectTrans->anchorMin = vec2AchorMin;
    rectTrans->anchorMax = vec2AchorMax;
}

void KZUIStageLevelTab::SetAnchorsY(float t) {
    // t is not clamped: OutBack passes 1 before settling, which lifts the tab briefly above its
    // raised place. With a low y of 0.90, t = 0.5 gives 0.91 and t = 1 gives 0.92.
    vec2AchorMin.y = vec2UnselectedAchorMin.y + (vec2SelectedAchorMin.y - vec2UnselectedAchorMin.y) * t;
    vec2AchorMax.y = vec2UnselectedAchorMax.y + (vec2SelectedAchorMax.y - vec2UnselectedAchorMax.y) * t;
    ApplyAnchors();
}

void KZUIStageLevelTab::Selected(bool withAni, float delay) {
    // Stops a move still under way, which would otherwise go on writing the same anchors as the
    // new one.
    rt::Tween::CancelOwner(this);
    if (KZGameManager* game = KZGameManager::Instance()) game->nextStageLevel = stageLevel_;
    if (withAni) {
        // Put low at once, so that the tab waits there during the delay instead of standing raised
        // and then dropping.
        vec2AchorMin = vec2UnselectedAchorMin;
        vec2AchorMax = vec2UnselectedAchorMax;
        ApplyAnchors();
        rt::Tween::Value(this, 0.0f, 1.0f, MoveDuration)
            .SetDelay(delay)
            .SetEase(rt::Ease::OutBack)
            .SetUnscaled()
            .OnUpdate([this](float v) { SetAnchorsY(v); });
    } else {
        SetAnchorsY(1.0f);
    }
    if (progressText != nullptr) progressText->color = selectedColor;
}

void KZUIStageLevelTab::Unselected(bool withAni) {
    rt::Tween::CancelOwner(this);
    if (withAni) {
        rt::Tween::Value(this, 1.0f, 0.0f, MoveDuration)
            .SetEase(rt::Ease::OutBack)
            .SetUnscaled()
            .OnUpdate([this](float v) { SetAnchorsY(v); });
    } else {
        SetAnchorsY(0.0f);
    }
    if (progressText != nullptr) progressText->color = unselectedColor;
}

void KZUIStageLevelTab::OnClick() {
    KZUIStagePanel* panel = KZUIStagePanel::Instance();
    if (panel == nullptr || !panel->ClickedLevelTab(this)) return;
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    Selected(true, 0.0f);
}
