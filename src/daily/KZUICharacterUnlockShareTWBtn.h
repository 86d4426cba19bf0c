/*
 * Binds the shared button behaviour to the Twitter target and the name sent with its event.
 */
#pragma once
// The share offer's Twitter button.
#include "daily/KZUICharacterUnlockShareBtn.h"

class KZUICharacterUnlockShareTWBtn : public KZUICharacterUnlockShareBtn {
public:
    rt::ShareTarget Target() const override { return rt::ShareTarget::Twitter; }
    const char* ShareTypeName() const override { return "Twitter"; }
};
