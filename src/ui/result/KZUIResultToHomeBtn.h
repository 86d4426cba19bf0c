#pragma once
// The result screen's home button (in the continue offer, and in the stage menu once it comes):
// the run is over and the game goes back to the home screen.
#include "ui/result/KZUIResultFadeBtn.h"

class KZUIResultToHomeBtn : public KZUIResultFadeBtn {
public:
    void OnClick();
};
