#pragma once
// The home screen's menu button that shows the achievements.
#include "ui/home/KZUIHomeMenuBtn.h"

class KZUIHomeMenuAchievementBtn : public KZUIHomeMenuBtn {
public:
    void OnClick() override;
};
