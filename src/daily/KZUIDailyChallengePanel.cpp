/*
 * Ties the daily challenge screen to its cards and its countdown: Create sets up the background
 * and both parts, Show starts the countdown and refills the cards, and Hide passes on to the
 * countdown alone. The cards are reached through their singleton, the countdown through a member
 * found in Create. StartHomeBeginState refills the same cards from the home screen, without
 * opening this one.
 */
#include "daily/KZUIDailyChallengePanel.h"

#include "daily/DailyFind.h"
#include "daily/KZUIDailyChallengeContentContainer.h"
#include "daily/KZUIDailyChallengeNextContainer.h"
#include "platform/ui/UiImage.h"
#include "ui/KZUIContainer.h"
#include "ui/home/KZUIHomeMenuDailyChallengeBtn.h"
#include "ui/navi/KZUINaviContainer.h"

void KZUIDailyChallengePanel::Create() {
    KZUIScenePanel::Create();
    FitToNarrowCanvas();
    bgImg = daily::FindPart<rt::UiImage>(GetNode(), "Bg");
    // Without the shared container the background keeps the colour it already has.
    if (bgImg)
        if (KZUIContainer* container = KZUIContainer::Instance()) bgImg->color = container->GetPanelBgColor();
    if (KZUIDailyChallengeContentContainer* content = KZUIDailyChallengeContentContainer::Instance())
        content->Create();
    nextContainer = daily::FindPart<KZUIDailyChallengeNextContainer>(GetNode(), "Next Challenge");
    if (nextContainer) nextContainer->Create();
}

void KZUIDailyChallengePanel::Show() {
    KZUIScenePanel::Show();
    if (nextContainer) nextContainer->Show();
    // Refilled on each opening, so the cards do not depend on what the last home screen put in
    // them.
    if (KZUIDailyChallengeContentContainer* content = KZUIDailyChallengeContentContainer::Instance())
        content->InitChallengeContentItem();
    if (KZUINaviContainer* navi = KZUINaviContainer::Instance()) navi->ShowBackBtn();
}

void KZUIDailyChallengePanel::Hide(bool removeShownScenePanelStack) {
    KZUIScenePanel::Hide(removeShownScenePanelStack);
    if (nextContainer) nextContainer->Hide();
}

void KZUIDailyChallengePanel::StartHomeBeginState() {
    // Must come before the badge call below, which relies on the states this refill finds.
    if (KZUIDailyChallengeContentContainer* content = KZUIDailyChallengeContentContainer::Instance())
        content->InitChallengeContentItem();
    // The home screen showed its buttons just before this recount: after a restart with a reward
    // waiting, the badge would otherwise stay off until the next home screen.
    if (KZUIHomeMenuDailyChallengeBtn* home = KZUIHomeMenuDailyChallengeBtn::Instance())
        home->ShowRewardNotiEffectsIfWaiting();
}
