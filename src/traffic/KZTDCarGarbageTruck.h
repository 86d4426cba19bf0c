#pragma once
// A slow truck that always drives in the last lane.
#include "traffic/KZTDCarMoveSpeedMultiplier.h"

class KZTDCarGarbageTruck : public KZTDCarMoveSpeedMultiplier {
public:
    static constexpr int ShowLaneIndex = 8;

    int GetShowLaneIndex(bool, int) override { return ShowLaneIndex; }
    std::string_view ClassName() const override { return "KZTDCarGarbageTruck"; }
};
