#pragma once
// Signs the player out of the game service and hides itself. The settings screen keeps it
// hidden: the player never needs it on this platform.
#include "platform/scene/Behaviour.h"

class KZUIGameServiceSignOutBtn : public rt::Behaviour {
public:
    void OnClick();
};
