#pragma once
// The button of the result screen's weekly top four that opens the whole leaderboard.
#include "platform/scene/Behaviour.h"

class KZUIResultLeaderboardBtn : public rt::Behaviour {
public:
    void OnClick();
};
