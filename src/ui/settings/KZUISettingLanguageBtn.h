#pragma once
// Opens the language screen; the settings screen stays on the stack (and the game paused).
#include "platform/scene/Behaviour.h"

class KZUISettingLanguageBtn : public rt::Behaviour {
public:
    void OnClick();
};
