#pragma once
// The left half of the play screen: held, the cube brakes. The left arrow key does the same.
#include "platform/core/Singleton.h"
#include "ui/settings/AccessOptions.h"
#include "world/play/KZUIPlayTouchInput.h"

class KZUIPlayScreenLeftBtn : public KZUIPlayTouchInput, public rt::Singleton<KZUIPlayScreenLeftBtn> {
public:
    // Presses this half and releases the right one.
    void PointerDown() override;
    rt::Key KeyboardKey() const override { return AccessOptions::Current().KeyFor(AccessAction::Brake); }
};
