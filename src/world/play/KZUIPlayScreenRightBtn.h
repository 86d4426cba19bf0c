#pragma once
// The right half of the play screen: held, the cube runs. The right arrow key does the same.
#include "platform/core/Singleton.h"
#include "ui/settings/AccessOptions.h"
#include "world/play/KZUIPlayTouchInput.h"

class KZUIPlayScreenRightBtn : public KZUIPlayTouchInput, public rt::Singleton<KZUIPlayScreenRightBtn> {
public:
    // Presses this half and releases the left one.
    void PointerDown() override;
    rt::Key KeyboardKey() const override { return AccessOptions::Current().KeyFor(AccessAction::Run); }
};
