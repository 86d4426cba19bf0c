#pragma once
// The card of the share offer: the new character and, under "Content", the two social buttons
// ("TW Btn", "FB Btn").
#include "daily/KZUICharacterCardContent.h"

class KZUICharacterUnlockShareTWBtn;
class KZUICharacterUnlockShareFBBtn;

class KZUICharacterUnlockShareContentContainer : public KZUICharacterCardContent {
public:
    KZUICharacterUnlockShareTWBtn* twBtn = nullptr;
    KZUICharacterUnlockShareFBBtn* fbBtn = nullptr;

    void Create() override;
};
