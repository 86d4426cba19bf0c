/*
 * Gives a reward card its collect button. Create takes coins and delay from the card's schedule,
 * and the card then switches the button between its waiting and ready looks. Those two methods are
 * also where isDelayFinished changes, the flag that decides whether a tap collects. A successful
 * tap stores the collection, asks for the next reminder, updates the coin counter and has the card
 * show itself again.
 */
#include "daily/KZUIDailyRewardContentBtn.h"

#include "daily/DailyFind.h"
#include "daily/KZNotificationManager.h"
#include "daily/KZUIDailyRewardContentItem.h"
#include "data/KZDataManager.h"
#include "platform/core/LocalClock.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/KZSoundFXManager.h"
#include "ui/navi/KZUINaviCoinContainer.h"
#include "ui/navi/KZUINaviContainer.h"

void KZUIDailyRewardContentBtn::Create(KZUIDailyRewardContentItem* item) {
    parentContentItem = item;
    img = GetNode()->GetComponent<rt::UiImage>();
    iconADImg = daily::FindPart<rt::UiImage>(GetNode(), "Icon AD");
    iconCoinImg = daily::FindPart<rt::UiImage>(GetNode(), "Icon Coin");
    text = daily::FindPart<rt::Text>(GetNode(), "Text");
    fgGameObj = daily::FindChild(GetNode(), "Fg");
    // The rewarded-video shortcut is not offered: its icon stays off.
    if (iconADImg) iconADImg->SetEnabled(false);
    // A missing item is passed as index -1, for which Schedule logs an error and returns zeros, so
    // the label reads "+ 0". The item must already hold its index when it calls this.
    KZUIDailyRewardContentItem::Schedule(item ? item->itemIndex : -1, dailyRewardCoin, dailyRewardDelay);
    if (text) text->SetText("+ " + std::to_string(dailyRewardCoin));
}

void KZUIDailyRewardContentBtn::ShowRewardDelayOngoing() {
    if (img) img->color = WaitingColor;
    isDelayFinished = false;
    daily::SetActive(fgGameObj, true);
}

void KZUIDailyRewardContentBtn::ShowRewardDelayFinished() {
    isDelayFinished = true;
    if (img) img->color = ReadyColor;
    if (iconADImg) iconADImg->SetEnabled(false);
    if (iconCoinImg) iconCoinImg->SetEnabled(true);
    daily::SetActive(fgGameObj, false);
    if (text) text->SetText("+ " + std::to_string(dailyRewardCoin));
}

void KZUIDailyRewardContentBtn::OnClick() {
    KZDataManager* data = KZDataManager::Instance();
    // A tap on a waiting reward only gets the warning click.
    if (!isDelayFinished || parentContentItem == nullptr || data == nullptr) {
        if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickWarning();
        return;
    }
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundBuyCoin();
    const int index = parentContentItem->itemIndex;
    // Comes before the steps below because the coin counter reads the balance back from the store,
    // and the card's Show works out the wait from the stored date.
    data->CollectDailyReward(parentContentItem->IndexedKey(KZDataManager::strDailyRewardDatePrefix),
                             rt::LocalClock::Current().NowTicks(), dailyRewardCoin);
    if (KZNotificationManager* notifications = KZNotificationManager::Instance())
        notifications->AddDailyRewardLocalNotificationIfPossible(index, static_cast<float>(dailyRewardDelay));
    if (KZUINaviContainer* navi = KZUINaviContainer::Instance())
        if (navi->coinContainer != nullptr)
            navi->coinContainer->SetCoinCount(data->GetCurrCoin(), dailyRewardCoin);
    // Recomputes the wait; while time remains, the countdown started there calls
    // ShowRewardDelayOngoing, which clears isDelayFinished so that the next tap gets the warning
    // click.
    parentContentItem->Show();
}
