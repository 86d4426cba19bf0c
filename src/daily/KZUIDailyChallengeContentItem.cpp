#include "daily/KZUIDailyChallengeContentItem.h"

#include "daily/DailyFind.h"
#include "daily/KZUIDailyChallengeContentItemProgress.h"
#include "daily/KZUIDailyChallengeItemRewardBtn.h"
#include "platform/ui/Text.h"

const char* KZUIDailyChallengeContentItem::DescriptionText(KZChallengeType type) {
    switch (type) {
        case KZChallengeType::ScoreDailyTotal:
            return "Score points today, all runs together";
        case KZChallengeType::ScoreDailyBest:
            return "Score this many points in one run";
        case KZChallengeType::CoinPlayTotal:
            return "Pick up coins in one run";
        case KZChallengeType::ContinueDailyTotal:
            return "Continue after a crash today";
        case KZChallengeType::AccelDailyTotal:
            return "Run (hold right) today";
        case KZChallengeType::BrakeDailyTotal:
            return "Brake (hold left) today";
        default:
            return "";
    }
}

void KZUIDailyChallengeContentItem::Create() {
    descLocalize = daily::FindPart<rt::Text>(GetNode(), "Desc");
    rewardBtn = daily::FindPart<KZUIDailyChallengeItemRewardBtn>(GetNode(), "Reward Btn");
    challengeProgress = daily::FindPart<KZUIDailyChallengeContentItemProgress>(GetNode(), "Progress");
    if (rewardBtn) rewardBtn->Create(this);
    if (challengeProgress) challengeProgress->Create();
}

void KZUIDailyChallengeContentItem::InitChallengeValues(KZChallengeType _challengeType, int goalValue) {
    challengeType = _challengeType;
    descTerm = std::string(DescTermPrefix) + std::string(ToString(challengeType));
    if (descLocalize) descLocalize->SetText(DescriptionText(challengeType));
    if (challengeProgress) challengeProgress->InitChallengeValues(challengeType, goalValue);
}

void KZUIDailyChallengeContentItem::SetChallengeState(KZChallengeState state) {
    challengeState = state;
    if (challengeProgress) challengeProgress->SetChallengeState(state);
    if (rewardBtn) {
        if (state == KZChallengeState::Success)
            rewardBtn->Unlock();
        else
            rewardBtn->Lock();
    }
}

void KZUIDailyChallengeContentItem::SetChallengeOngoingValue(int ongoingValue, int goalValue) {
    if (challengeProgress) challengeProgress->SetChallengeOngoingValue(ongoingValue, goalValue);
}
