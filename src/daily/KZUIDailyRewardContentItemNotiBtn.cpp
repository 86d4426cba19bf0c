/*
 * Lets the player turn one reward card's reminder on or off. Create ties the button to its card
 * and finds the two child nodes, Show reads the stored choice into isTurnOn and makes the matching
 * node visible, and OnClick flips the choice, saves it, schedules or cancels the notification and
 * calls Show to redraw. Create has to come before Show, which stops early without a card.
 */
#include "daily/KZUIDailyRewardContentItemNotiBtn.h"

#include "daily/DailyFind.h"
#include "daily/KZNotificationManager.h"
#include "daily/KZUIDailyRewardContentItem.h"
#include "data/KZDataManager.h"
#include "services/KZSoundFXManager.h"

void KZUIDailyRewardContentItemNotiBtn::Create(KZUIDailyRewardContentItem* item) {
    parentContentItem = item;
    // Copied once, so the card's delay must be filled in before this call.
    dailyRewardDelay = item ? item->dailyRewardDelay : 0;
    turnOnObj = daily::FindChild(GetNode(), "Turn On");
    turnOffObj = daily::FindChild(GetNode(), "Turn Off");
}

void KZUIDailyRewardContentItemNotiBtn::Show() {
    KZDataManager* data = KZDataManager::Instance();
    const bool allowed =
        data != nullptr && data->GetNotificationPermissionType() == KZNotificationPermissionType::Permission;
    GetNode()->SetActive(allowed);
    if (!allowed || parentContentItem == nullptr) return;
    isTurnOn = data->IsTurnOnDailyRewardDelay(
        parentContentItem->IndexedKey(KZDataManager::strNotiDailyRewardTurnOnOffPrefix));
    daily::SetActive(turnOnObj, isTurnOn);
    daily::SetActive(turnOffObj, !isTurnOn);
}

void KZUIDailyRewardContentItemNotiBtn::OnClick() {
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    KZDataManager* data = KZDataManager::Instance();
    if (data == nullptr || parentContentItem == nullptr) return;
    isTurnOn = !isTurnOn;
    data->SetTurnOnOffDailyRewardDelay(
        parentContentItem->IndexedKey(KZDataManager::strNotiDailyRewardTurnOnOffPrefix), isTurnOn);
    KZNotificationManager* notifications = KZNotificationManager::Instance();
    // The choice is already saved, so a missing notification manager costs only the scheduling or
    // cancelling.
    if (notifications != nullptr) {
        if (isTurnOn) {
            notifications->AddDailyRewardLocalNotificationIfPossible(parentContentItem->itemIndex,
                                                                     static_cast<float>(dailyRewardDelay));
        } else if (std::optional<std::string> id = data->GetLocalNotificationId(
                       parentContentItem->IndexedKey(KZDataManager::strLocalNotiIdPrefix))) {
            notifications->CancelLocalNotification(*id);
        }
    }
    Show();
}
