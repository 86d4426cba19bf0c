#pragma once
// A reward card's reminder switch, shown once reminders are allowed: "Turn On" or "Turn Off".
#include "platform/scene/Behaviour.h"

namespace rt {
class Node;
}  // namespace rt
class KZUIDailyRewardContentItem;

class KZUIDailyRewardContentItemNotiBtn : public rt::Behaviour {
public:
    KZUIDailyRewardContentItem* parentContentItem = nullptr;
    rt::Node* turnOnObj = nullptr;
    rt::Node* turnOffObj = nullptr;
    bool isTurnOn = true;
    int dailyRewardDelay = 0;

    void Create(KZUIDailyRewardContentItem* item);
    void Show();
    void Hide() {}
    void OnClick();
};
