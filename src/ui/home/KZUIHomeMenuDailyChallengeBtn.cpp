/*
 * Drives the daily challenge button's badge from two flags and a count. Changing the count does
 * not touch the badge by itself: it is brought up to date by Show, or lit by
 * ShowRewardNotiEffectsIfWaiting after a recount.
 */
#include "ui/home/KZUIHomeMenuDailyChallengeBtn.h"

#include <glm/glm.hpp>

#include "daily/KZUIDailyChallengePanel.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "services/KZSoundFXManager.h"
#include "ui/KZUIContainer.h"
#include "ui/KZUIFocusEffectBg.h"

void KZUIHomeMenuDailyChallengeBtn::Create() {
    HideRewardNotiEffects();
}

void KZUIHomeMenuDailyChallengeBtn::Show(float delay) {
    KZUIHomeMenuBtn::Show(delay);
    isShown = true;
    // Clears a badge left from an earlier Show, which matters when the count has since dropped to
    // 0.
    HideRewardNotiEffects();
    if (rewardNotiCount > 0) ShowRewardNotiEffects();
}

void KZUIHomeMenuDailyChallengeBtn::Hide() {
    KZUIHomeMenuBtn::Hide();
    isShown = false;
    HideRewardNotiEffects();
}

void KZUIHomeMenuDailyChallengeBtn::ShowRewardNotiEffects() {
    isNotiShown = true;
    ShowNotiMark(notiIconObj, notiFocusEffectBg);
}

void KZUIHomeMenuDailyChallengeBtn::ShowRewardNotiEffectsIfWaiting() {
    // The isNotiShown test keeps a repeated recount from restarting a pulse that is already
    // running.
    if (isShown && !isNotiShown && rewardNotiCount > 0) ShowRewardNotiEffects();
}

void KZUIHomeMenuDailyChallengeBtn::HideRewardNotiEffects() {
    isNotiShown = false;
    HideNotiMark(notiIconObj, notiFocusEffectBg);
}

void KZUIHomeMenuDailyChallengeBtn::OnClick() {
    KZUIContainer* ui = KZUIContainer::Instance();
    KZUIDailyChallengePanel* panel = KZUIDailyChallengePanel::Instance();
    if (ui == nullptr || panel == nullptr) return;
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    ui->HideLastShownScenePanel(false);
    panel->Show();
}
