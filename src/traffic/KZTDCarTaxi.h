#pragma once
// A lane changer that may be shown in any lane of the allowed directions, the last one included.
#include "traffic/KZTDCarChangeLane.h"

class KZTDCarTaxi : public KZTDCarChangeLane {
public:
    int GetShowLaneIndex(bool canMoveRight, int lastShownCarLaneIndex) override;
    std::string_view ClassName() const override { return "KZTDCarTaxi"; }
};
