/*
 * Pairs today's challenges with the cards by index and passes states and values on to them. Create
 * has to run first to find the cards; InitChallengeContentItem then fills the type-to-card map,
 * through which both setters find their card. The same pass rebuilds the home button's count of
 * waiting rewards. A type without a card is logged and otherwise ignored.
 */
#include "daily/KZUIDailyChallengeContentContainer.h"

#include <string>

#include "daily/DailyFind.h"
#include "daily/KZDailyChallengeManager.h"
#include "daily/KZUIDailyChallengeContentItem.h"
#include "ui/home/KZUIHomeMenuDailyChallengeBtn.h"

void KZUIDailyChallengeContentContainer::Create() {
    for (std::size_t i = 0; i < arrContentItem.size(); ++i) {
        const std::string name = "Challenge Item " + std::to_string(i);
        arrContentItem[i] = daily::FindPart<KZUIDailyChallengeContentItem>(GetNode(), name.c_str());
        if (arrContentItem[i]) arrContentItem[i]->Create();
    }
}

void KZUIDailyChallengeContentContainer::InitChallengeContentItem() {
    KZUIHomeMenuDailyChallengeBtn* home = KZUIHomeMenuDailyChallengeBtn::Instance();
    // The count restarts here because SetChallengeState below adds to it for each card in Success;
    // without the reset, every refill would count the same waiting rewards again.
    if (home) home->SetRewardNotiCount(0);
    const KZDailyChallengeManager* manager = KZDailyChallengeManager::Instance();
    if (manager == nullptr) return;
    for (std::size_t k = 0; k < arrContentItem.size(); ++k) {
        KZUIDailyChallengeContentItem* item = arrContentItem[k];
        const KZChallengeType type = manager->arrTodayChallengeType()[k];
        if (item == nullptr) continue;
        // The order matters: the goal text comes first because the Success state copies it, and
        // the map entry must exist before SetChallengeState looks the card up by type.
        item->InitChallengeValues(type, manager->GetChallengeGoalValue(type));
        dicChallengeTypeItem[type] = item;
        SetChallengeState(type, manager->GetChallengeState(type));
    }
}

void KZUIDailyChallengeContentContainer::SetChallengeState(KZChallengeType challengeType,
                                                           KZChallengeState challengeState) {
    const auto found = dicChallengeTypeItem.find(challengeType);
    if (found == dicChallengeTypeItem.end() || found->second == nullptr) {
        rt::Log::Warning(std::string(ToString(challengeType)) + " is not included.");
        return;
    }
    KZUIDailyChallengeContentItem* item = found->second;
    item->SetChallengeState(challengeState);
    const KZDailyChallengeManager* manager = KZDailyChallengeManager::Instance();
    // Without a manager the goal falls back to 1, so a finished challenge shows a full bar (1 of
    // 1) and an ongoing one an empty bar (0 of 1).
    const int goal = manager ? manager->GetChallengeGoalValue(challengeType) : 1;
    switch (challengeState) {
        case KZChallengeState::End:
            item->SetChallengeOngoingValue(goal, goal);
            break;
        case KZChallengeState::Success:
            // Written after the card's own state change, so this plain number replaces the text
            // the progress display copied from its target.
            item->SetChallengeOngoingValue(goal, goal);
            // Each call with Success adds to the home count, so a state should be reported once
            // per change, or through the refill that resets the count.
            if (KZUIHomeMenuDailyChallengeBtn* home = KZUIHomeMenuDailyChallengeBtn::Instance())
                home->AddRewardNotiCount();
            break;
        case KZChallengeState::Ongoing:
            item->SetChallengeOngoingValue(manager ? manager->GetChallengeOngoingValue(challengeType) : 0,
                                           goal);
            break;
        case KZChallengeState::None:
            break;
    }
}

void KZUIDailyChallengeContentContainer::SetChallengeOngoingValue(KZChallengeType challengeType,
                                                                  int ongoingValue, int goalValue) {
    const auto found = dicChallengeTypeItem.find(challengeType);
    if (found == dicChallengeTypeItem.end() || found->second == nullptr) {
        rt::Log::Warning(std::string(ToString(challengeType)) + " is not included.");
        return;
    }
    found->second->SetChallengeOngoingValue(ongoingValue, goalValue);
}
