/*
 * Finds the three reward cards by their numbered nodes and passes calls on to them. Create has to
 * run first; a card that is not found stays null and is skipped everywhere.
 */
#include "daily/KZUIDailyRewardContentContainer.h"

#include <limits>
#include <string>

#include "daily/DailyFind.h"
#include "daily/KZUIDailyRewardContentItem.h"

void KZUIDailyRewardContentContainer::Create() {
    for (std::size_t i = 0; i < arrContentItem.size(); ++i) {
        const std::string name = "Reward Content Item " + std::to_string(i);
        arrContentItem[i] = daily::FindPart<KZUIDailyRewardContentItem>(GetNode(), name.c_str());
        // The position in the array becomes the card's reward index, which selects its coins, its
        // delay and its stored date.
        if (arrContentItem[i]) arrContentItem[i]->Create(static_cast<int>(i));
    }
}

void KZUIDailyRewardContentContainer::CalcRemainingTime() {
    for (KZUIDailyRewardContentItem* item : arrContentItem)
        if (item) item->CalcRemainingTime();
}

void KZUIDailyRewardContentContainer::Show() {
    for (KZUIDailyRewardContentItem* item : arrContentItem)
        if (item) item->Show();
}

void KZUIDailyRewardContentContainer::Hide() {
    for (KZUIDailyRewardContentItem* item : arrContentItem)
        if (item) item->Hide();
}

float KZUIDailyRewardContentContainer::GetSmallestDailyRewardItemRemaingTime() {
    // With no cards at all this largest float is returned, so a caller must not take the result
    // for a real wait.
    float smallest = std::numeric_limits<float>::max();
    for (KZUIDailyRewardContentItem* item : arrContentItem) {
        if (item == nullptr) continue;
        // Recomputed here because the stored value is only as fresh as the card's last
        // calculation.
        item->CalcRemainingTime();
        if (item->remainingTime < smallest) smallest = item->remainingTime;
    }
    return smallest;
}

void KZUIDailyRewardContentContainer::AllowedNotification() {
    for (KZUIDailyRewardContentItem* item : arrContentItem)
        if (item) item->AllowedNotification();
}
