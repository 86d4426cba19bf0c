#pragma once
// The settings screen's music switch: shows whether the music are on and flips them.
#include "ui/settings/KZUISettingSystemSwitchBtn.h"

class KZUISettingSystemBGMBtn : public KZUISettingSystemSwitchBtn {
public:
    void Create();
    void OnClick();
};
