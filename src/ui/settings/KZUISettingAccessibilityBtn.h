#pragma once
// The settings screen's button to the accessibility screen.
#include "platform/scene/Behaviour.h"

class KZUISettingAccessibilityBtn : public rt::Behaviour {
public:
    void OnClick();
};
