#pragma once
// The home screen's menu button that shows the leaderboard.
#include "ui/home/KZUIHomeMenuBtn.h"

class KZUIHomeMenuLeaderboardBtn : public KZUIHomeMenuBtn {
public:
    void OnClick() override;
};
