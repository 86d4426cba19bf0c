#pragma once
// A challenge card's reward button, worth 100 coins: locked (its "Fg" cover shown) until the
// challenge is reached; a tap on a reached one collects.
#include "platform/scene/Behaviour.h"

namespace rt {
class Node;
}  // namespace rt
class KZUIDailyChallengeContentItem;

class KZUIDailyChallengeItemRewardBtn : public rt::Behaviour {
public:
    KZUIDailyChallengeContentItem* parentChallengeItem = nullptr;

    void Create(KZUIDailyChallengeContentItem* item);
    void Lock();
    void Unlock();
    void OnClick();

private:
    rt::Node* fgObj = nullptr;
};
