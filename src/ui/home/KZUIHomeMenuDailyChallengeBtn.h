#pragma once
// The home screen's menu button that opens today's challenges.
#include "ui/home/KZUIHomeMenuBtn.h"

class KZUIHomeMenuDailyChallengeBtn : public KZUIHomeMenuBtn {
public:
    void OnClick() override;
};
