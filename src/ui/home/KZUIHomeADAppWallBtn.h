#pragma once
// The home screen's "More Games" button: it leads to the studio's other games on the store and
// pops in again every ten seconds while the home screen is up, so it is noticed without nagging.
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

class KZUIHomeADAppWallBtn : public rt::Behaviour {
public:
    static constexpr float ShowDuration = 1.0f;
    static constexpr float PopIntervalSeconds = 10.0f;

    // Starts from scale 0, pops in after `delay` seconds and again every PopIntervalSeconds.
    void Show(float delay);
    // Stops popping; the scale stays where it is while the panel fades out.
    void Hide();
    void OnClick();

private:
    rt::Routine EnuShow(float delay);
};
