#pragma once
// The stage menu's retry button: the same stage starts again.
#include "ui/result/KZUIResultFadeBtn.h"

class KZUIResultStageMenuRetryBtn : public KZUIResultFadeBtn {
public:
    void OnClick();
};
