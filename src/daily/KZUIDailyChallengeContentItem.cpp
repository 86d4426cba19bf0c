/*
 * Joins a card's description, progress display and reward button, and hands each state or value on
 * to them. Create finds the parts and has to come before the other calls; a part that is not found
 * is skipped. The card also keeps the current type and state, which the reward button reads back
 * when it is tapped.
 */
#include "daily/KZUIDailyChallengeContentItem.h"

#include "daily/DailyFind.h"
#include "daily/KZUIDailyChallengeContentItemProgress.h"
#include "daily/KZUIDailyChallengeItemRewardBtn.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"

void KZUIDailyChallengeContentItem::Create() {
    descLocalize = daily::FindPart<rt::Text>(GetNode(), "Desc");
    // Guarantees the localising component on the description, since InitChallengeValues uses it
    // without a null check.
    if (descLocalize && descLocalize->GetNode()->GetComponent<rt::LocalizedText>() == nullptr)
        descLocalize->GetNode()->AddComponent<rt::LocalizedText>();
    rewardBtn = daily::FindPart<KZUIDailyChallengeItemRewardBtn>(GetNode(), "Reward Btn");
    challengeProgress = daily::FindPart<KZUIDailyChallengeContentItemProgress>(GetNode(), "Progress");
    if (rewardBtn) rewardBtn->Create(this);
    if (challengeProgress) challengeProgress->Create();
}

void KZUIDailyChallengeContentItem::InitChallengeValues(KZChallengeType _challengeType, int goalValue) {
    challengeType = _challengeType;
    descTerm = std::string(DescTermPrefix) + std::string(ToString(challengeType));
    if (descLocalize) descLocalize->GetNode()->GetComponent<rt::LocalizedText>()->SetTerm(descTerm);
    if (challengeProgress) challengeProgress->InitChallengeValues(challengeType, goalValue);
}

void KZUIDailyChallengeContentItem::SetChallengeState(KZChallengeState state) {
    challengeState = state;
    if (challengeProgress) challengeProgress->SetChallengeState(state);
    if (rewardBtn) {
        // Success is the one state that opens the button: Ongoing and None have nothing to collect
        // yet, and End has already been collected.
        if (state == KZChallengeState::Success)
            rewardBtn->Unlock();
        else
            rewardBtn->Lock();
    }
}

void KZUIDailyChallengeContentItem::SetChallengeOngoingValue(int ongoingValue, int goalValue) {
    if (challengeProgress) challengeProgress->SetChallengeOngoingValue(ongoingValue, goalValue);
}
