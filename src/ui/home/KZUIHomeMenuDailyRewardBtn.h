#pragma once
// The home screen's menu button that opens the daily reward.
#include "ui/home/KZUIHomeMenuBtn.h"

class KZUIHomeMenuDailyRewardBtn : public KZUIHomeMenuBtn {
public:
    void OnClick() override;
};
