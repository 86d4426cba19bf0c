#pragma once
// The settings screen's sound effects switch: shows whether the sound effects are on and flips them.
#include "ui/settings/KZUISettingSystemSwitchBtn.h"

class KZUISettingSystemSoundFXBtn : public KZUISettingSystemSwitchBtn {
public:
    void Create();
    void OnClick();
};
