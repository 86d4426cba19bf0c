/*
 * Lights the daily reward button's badge from a routine that lives only between Show and Hide.
 * Show clears the badge and restarts the routine, which polls the reward container until the
 * smallest remaining time is nearly up.
 */
#include "ui/home/KZUIHomeMenuDailyRewardBtn.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "daily/KZUIDailyRewardContentContainer.h"
#include "daily/KZUIDailyRewardPanel.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "services/KZSoundFXManager.h"
#include "ui/KZUIContainer.h"
#include "ui/KZUIFocusEffectBg.h"

void KZUIHomeMenuDailyRewardBtn::Create() {
    HideRewardNoti();
}

void KZUIHomeMenuDailyRewardBtn::Show(float delay) {
    KZUIHomeMenuBtn::Show(delay);
    HideRewardNoti();
    StopRoutine("EnuCheckRewardNoti");
    StartRoutine("EnuCheckRewardNoti", EnuCheckRewardNoti());
}

void KZUIHomeMenuDailyRewardBtn::Hide() {
    KZUIHomeMenuBtn::Hide();
    // Stopped along with the pop-in, since a routine still waiting would light the badge on a
    // hidden button.
    StopRoutine("EnuCheckRewardNoti");
    HideRewardNoti();
}

// Looks up the container one frame after Show and ends with the badge off if there is none. With
// 3.5 s remaining it sleeps 1 s at a time, reads about 2.5, 1.5 and then 0.5, and leaves the loop,
// so the badge can light up to a second early.
rt::Routine KZUIHomeMenuDailyRewardBtn::EnuCheckRewardNoti() {
    co_await rt::NextFrame();
    KZUIDailyRewardContentContainer* content = KZUIDailyRewardContentContainer::Instance();
    if (content == nullptr) co_return;
    // Waits on the calendar, looking again every second: a clock that jumps (the machine slept,
    // the date was changed) moves the badge with it.
    for (float remaining = content->GetSmallestDailyRewardItemRemaingTime(); remaining > 1.0f;
         remaining = content->GetSmallestDailyRewardItemRemaingTime())
        co_await rt::WaitRealtime(std::min(remaining, RecheckInterval));
    isNotiShown = true;
    ShowNotiMark(notiIconObj, notiFocusEffectBg);
}

void KZUIHomeMenuDailyRewardBtn::HideRewardNoti() {
    isNotiShown = false;
    HideNotiMark(notiIconObj, notiFocusEffectBg);
}

void KZUIHomeMenuDailyRewardBtn::OnClick() {
    KZUIContainer* ui = KZUIContainer::Instance();
    KZUIDailyRewardPanel* panel = KZUIDailyRewardPanel::Instance();
    if (ui == nullptr || panel == nullptr) return;
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    ui->HideLastShownScenePanel(false);
    panel->Show();
}
