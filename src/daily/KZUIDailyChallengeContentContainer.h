#pragma once
// The two challenge cards of the daily challenge screen, filled from today's challenges at every
// home screen and every opening of the screen; play tells it of progress and finished goals.
#include <array>
#include <map>

#include "daily/KZChallengeType.h"
#include "platform/core/Singleton.h"
#include "platform/scene/Behaviour.h"

class KZUIDailyChallengeContentItem;

class KZUIDailyChallengeContentContainer : public rt::Behaviour,
                                           public rt::Singleton<KZUIDailyChallengeContentContainer> {
public:
    std::array<KZUIDailyChallengeContentItem*, 2> arrContentItem{};
    // Entries of earlier days stay but are never used.
    std::map<KZChallengeType, KZUIDailyChallengeContentItem*> dicChallengeTypeItem;

    void Create();
    void InitChallengeContentItem();
    void SetChallengeState(KZChallengeType challengeType, KZChallengeState challengeState);
    void SetChallengeOngoingValue(KZChallengeType challengeType, int ongoingValue, int goalValue);
};
