/*
 * Handles the player's yes to reminders: it closes the prompt, records the permission in the data
 * and notification managers, then switches on and schedules a reminder per reward type. The card
 * container is told last, because the reminder switches appear only once the stored permission
 * reads as Permission.
 */
#include "daily/KZUIDailyRewardNotiYesBtn.h"

#include "daily/KZNotificationManager.h"
#include "daily/KZUIDailyRewardContentContainer.h"
#include "daily/KZUIDailyRewardContentItem.h"
#include "daily/KZUIDailyRewardPanel.h"
#include "data/KZDataManager.h"
#include "services/KZSoundFXManager.h"

void KZUIDailyRewardNotiYesBtn::OnClick() {
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    KZDataManager* data = KZDataManager::Instance();
    if (data == nullptr) return;
    if (KZUIDailyRewardPanel* panel = KZUIDailyRewardPanel::Instance()) panel->HideNotificationPermission();
    data->SetNotificationPermissionType(KZNotificationPermissionType::Permission);
    KZNotificationManager* notifications = KZNotificationManager::Instance();
    if (notifications) notifications->SetNotificationPermissionType(KZNotificationPermissionType::Permission);
    for (int i = 0; i < KZDataManager::DailyRewardTypeCount; ++i) {
        // Builds the same key as the card's IndexedKey, so the switch on card 0 reads what is
        // written here for i = 0.
        data->SetTurnOnOffDailyRewardDelay(
            KZDataManager::strNotiDailyRewardTurnOnOffPrefix + std::to_string(i), true);
        int coins = 0, delay = 0;
        KZUIDailyRewardContentItem::Schedule(i, coins, delay);
        if (notifications)
            notifications->AddDailyRewardLocalNotificationIfPossible(i, static_cast<float>(delay));
    }
    if (KZUIDailyRewardContentContainer* content = KZUIDailyRewardContentContainer::Instance())
        content->AllowedNotification();
}
