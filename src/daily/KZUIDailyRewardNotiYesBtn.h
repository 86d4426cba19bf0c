#pragma once
// The yes button of the daily reward screen's prompt to allow reminders.
#include "platform/scene/Behaviour.h"

class KZUIDailyRewardNotiYesBtn : public rt::Behaviour {
public:
    void OnClick();
};
