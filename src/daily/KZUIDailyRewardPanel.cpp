/*
 * Drives the reward content container through the screen's life: creating, showing and hiding the
 * panel, and the home screen's begin state, each run the matching step on the container after the
 * base panel's own work, if there is any. The container and the managers are looked up and tested
 * for null at each use, so the screen still opens when one of them does not exist.
 */
#include "daily/KZUIDailyRewardPanel.h"

#include "daily/DailyFind.h"
#include "daily/KZUIDailyRewardContentContainer.h"
#include "data/KZDataManager.h"
#include "platform/ui/UiImage.h"
#include "ui/KZUIContainer.h"
#include "ui/navi/KZUINaviContainer.h"

void KZUIDailyRewardPanel::Create() {
    KZUIScenePanel::Create();
    FitToNarrowCanvas();
    bgImg = daily::FindPart<rt::UiImage>(GetNode(), "Bg");
    if (bgImg)
        if (KZUIContainer* container = KZUIContainer::Instance()) bgImg->color = container->GetPanelBgColor();
    if (KZUIDailyRewardContentContainer* content = KZUIDailyRewardContentContainer::Instance())
        content->Create();
    // Only a saved Permission takes the prompt away here; after any other value it stays as the
    // scene set it up.
    if (KZDataManager* data = KZDataManager::Instance())
        if (data->GetNotificationPermissionType() == KZNotificationPermissionType::Permission)
            HideNotificationPermission();
}

void KZUIDailyRewardPanel::Show() {
    KZUIScenePanel::Show();
    if (KZUIDailyRewardContentContainer* content = KZUIDailyRewardContentContainer::Instance())
        content->Show();
    if (KZUINaviContainer* navi = KZUINaviContainer::Instance()) navi->ShowBackBtn();
}

void KZUIDailyRewardPanel::Hide(bool removeShownScenePanelStack) {
    KZUIScenePanel::Hide(removeShownScenePanelStack);
    if (KZUIDailyRewardContentContainer* content = KZUIDailyRewardContentContainer::Instance())
        content->Hide();
}

void KZUIDailyRewardPanel::StartHomeBeginState() {
    if (KZUIDailyRewardContentContainer* content = KZUIDailyRewardContentContainer::Instance())
        content->CalcRemainingTime();
}

void KZUIDailyRewardPanel::HideNotificationPermission() {
    daily::SetActive(notiPermissionContainerObj, false);
}
