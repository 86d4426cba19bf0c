#pragma once
// The share offer's share-sheet button: always there, sent as "Native".
#include "daily/KZUICharacterUnlockShareBtn.h"

class KZUICharacterUnlockShareSheetBtn : public KZUICharacterUnlockShareBtn {
public:
    rt::ShareTarget Target() const override { return rt::ShareTarget::Sheet; }
    const char* ShareTypeName() const override { return "Native"; }
};
