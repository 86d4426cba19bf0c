#pragma once
// The card of the purchase confirmation: the character and, under "Content", the Yes button
// ("Yes Btn").
#include "daily/KZUICharacterCardContent.h"

class KZUICharacterBuyConfirmYesBtn;

class KZUICharacterBuyConfirmContentContainer : public KZUICharacterCardContent {
public:
    KZUICharacterBuyConfirmYesBtn* buyConfirmYesBtn = nullptr;

    void Create() override;
};
