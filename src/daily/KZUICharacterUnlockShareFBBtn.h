/*
 * Binds the shared button behaviour to the Facebook target and the name sent with its event.
 */
#pragma once
// The share offer's Facebook button.
#include "daily/KZUICharacterUnlockShareBtn.h"

class KZUICharacterUnlockShareFBBtn : public KZUICharacterUnlockShareBtn {
public:
    rt::ShareTarget Target() const override { return rt::ShareTarget::Facebook; }
    const char* ShareTypeName() const override { return "Facebook"; }
};
