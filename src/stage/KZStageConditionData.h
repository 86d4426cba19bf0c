#pragma once
// The rules of one stage, as its condition file gives them: the cycles that clear it and whether
// running and braking are allowed. A key missing from the file leaves its field false or 0.
struct KZStageConditionData {
    // The camera shows both traffic directions.
    bool isBothDir = false;
    // There-and-back trips that clear the stage.
    int cycle = 0;
    bool canAccel = false;
    bool canBrake = false;
};
