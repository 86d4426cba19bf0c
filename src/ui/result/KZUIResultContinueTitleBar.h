#pragma once
// The continue offer's title bar. It is static art: it shows and hides with its container.
#include "platform/scene/Behaviour.h"

class KZUIResultContinueTitleBar : public rt::Behaviour {
public:
    void Show() {}
};
