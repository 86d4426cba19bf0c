#pragma once
// The home screen's menu button that opens the character collection.
#include "ui/home/KZUIHomeMenuBtn.h"

class KZUIHomeMenuCharacterBtn : public KZUIHomeMenuBtn {
public:
    void OnClick() override;
};
