#pragma once
// The stage rules and progress on the play HUD: cycles done out of the goal, and whether running
// and braking are allowed ("O" or "X"). Shown in stage mode only.
#include "platform/scene/Behaviour.h"

namespace rt {
class Text;
}  // namespace rt
struct KZStageConditionData;

class KZTDCanvasStageContainer : public rt::Behaviour {
public:
    rt::Text* targetCycleCountText = nullptr;
    rt::Text* currCycleCountText = nullptr;
    rt::Text* accelOXText = nullptr;
    rt::Text* brakeOXText = nullptr;

    // Hides the display.
    void Create();
    // Called by the cube when a cycle is completed in stage mode.
    void SetCurrCycle(int cycle);

    // Called by KZTDCanvas at PlayBegin in stage mode: shows the display with the stage's rules.
    void StartPlayBeginState(const KZStageConditionData& condition);
};
