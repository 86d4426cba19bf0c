#pragma once
// The home screen's menu button that shows the achievements. A dim blocker covers the screen
// for three seconds after the tap, so a second tap cannot open the screen twice.
#include <glm/vec4.hpp>

#include "platform/routine/Routine.h"
#include "ui/home/KZUIHomeMenuBtn.h"

class KZUIHomeMenuAchievementBtn : public KZUIHomeMenuBtn {
public:
    static constexpr float ScreenBlockSeconds = 3.0f;
    static constexpr glm::vec4 ScreenBlockColor{0.0f, 0.0f, 0.0f, 0.5f};

    void OnClick() override;

private:
    rt::Routine EnuShowScreenBlock();
};
