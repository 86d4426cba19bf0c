#pragma once
// One challenge card: what to do (a localised description), the progress bar and the reward
// button.
#include <string>

#include "daily/KZChallengeType.h"
#include "platform/scene/Behaviour.h"

namespace rt {
class Text;
}  // namespace rt
class KZUIDailyChallengeContentItemProgress;
class KZUIDailyChallengeItemRewardBtn;

class KZUIDailyChallengeContentItem : public rt::Behaviour {
public:
    static constexpr const char* DescTermPrefix = "Daily Challenge ";

    KZChallengeType challengeType = KZChallengeType::None;
    KZChallengeState challengeState = KZChallengeState::None;
    // The description on "Desc" and its term ("Daily Challenge " + the type name).
    rt::Text* descLocalize = nullptr;
    std::string descTerm;
    KZUIDailyChallengeItemRewardBtn* rewardBtn = nullptr;
    KZUIDailyChallengeContentItemProgress* challengeProgress = nullptr;

    void Create();
    void InitChallengeValues(KZChallengeType _challengeType, int goalValue);
    void SetChallengeState(KZChallengeState state);
    void SetChallengeOngoingValue(int ongoingValue, int goalValue);

    // The English text of a description term.
};
