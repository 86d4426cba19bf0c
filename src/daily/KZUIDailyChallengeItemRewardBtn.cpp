/*
 * Pays out a reached challenge and moves it to its End state. The button holds no state of its
 * own: a tap is judged by the parent card's challengeState, and Lock and Unlock only switch the
 * cover. Create must therefore have been given the card before a tap can collect.
 */
#include "daily/KZUIDailyChallengeItemRewardBtn.h"

#include <string>

#include "daily/DailyFind.h"
#include "daily/KZDailyChallengeManager.h"
#include "daily/KZUIDailyChallengeContentItem.h"
#include "data/KZDataManager.h"
#include "platform/ui/Text.h"
#include "services/KZSoundFXManager.h"
#include "ui/home/KZUIHomeMenuDailyChallengeBtn.h"
#include "ui/navi/KZUINaviCoinContainer.h"
#include "ui/navi/KZUINaviContainer.h"

void KZUIDailyChallengeItemRewardBtn::Create(KZUIDailyChallengeContentItem* item) {
    parentChallengeItem = item;
    if (auto* amount = daily::FindPart<rt::Text>(GetNode(), "Amount"))
        amount->SetText(std::to_string(KZDataManager::DailyChallengeItemClearCoinCount));
    fgObj = daily::FindChild(GetNode(), "Fg");
}

void KZUIDailyChallengeItemRewardBtn::Lock() {
    daily::SetActive(fgObj, true);
}

void KZUIDailyChallengeItemRewardBtn::Unlock() {
    daily::SetActive(fgObj, false);
}

void KZUIDailyChallengeItemRewardBtn::OnClick() {
    KZDataManager* data = KZDataManager::Instance();
    // The state is checked here as well as shown by the cover, so a tap pays only in Success,
    // whether or not the cover node was found.
    if (parentChallengeItem == nullptr || parentChallengeItem->challengeState != KZChallengeState::Success ||
        data == nullptr) {
        if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickWarning();
        return;
    }
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundBuyCoin();
    data->AddCoin(KZDataManager::DailyChallengeItemClearCoinCount);
    // The coin display gets both the new total and the amount just gained, so the coins have to be
    // added before this.
    if (KZUINaviContainer* navi = KZUINaviContainer::Instance())
        if (navi->coinContainer != nullptr)
            navi->coinContainer->SetCoinCount(data->GetCurrCoin(),
                                              KZDataManager::DailyChallengeItemClearCoinCount);
    if (KZDailyChallengeManager* manager = KZDailyChallengeManager::Instance())
        manager->SetChallengeState(parentChallengeItem->challengeType, KZChallengeState::End);
    // Takes the card out of Success, which also locks this button through the card; a second tap
    // then ends in the warning click instead of paying again.
    parentChallengeItem->SetChallengeState(KZChallengeState::End);
    if (KZUIHomeMenuDailyChallengeBtn* home = KZUIHomeMenuDailyChallengeBtn::Instance())
        home->SubtractRewardNotiCount();
    // Saved last, once the coins are added and the challenge has been set to End.
    data->Save();
}
