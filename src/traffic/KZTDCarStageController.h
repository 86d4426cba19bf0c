#pragma once
// A stage's traffic: the stage's car file played as a timetable on game time. Each listed car
// enters at its time, in its lane, as a car of its level from the pool; there are no waves, no
// gap test and no lane choice. At most one car enters per frame, so entries with the same time
// come on consecutive frames; an entry whose level has no car (outside 1 to 6, or none idle)
// is skipped for good. A pause holds the timetable with the game clock.
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"
#include "stage/KZStageCarData.h"

class KZTDCarStageController : public rt::Behaviour {
public:
    // The current stage's timetable, shared with the stage manager's cache (read only); null
    // when the stage has none (its file could not be read).
    const std::vector<KZStageCarData>* arrStageCarData = nullptr;
    // The entry that comes next.
    int stageCarDataIndex = 0;

    void StartPlayBeginState();
    void StartPlayState() {}
    void StartPlayDeadBeginState();

    // Shows the entry at stageCarDataIndex; false when it was skipped.
    bool ShowCar();

private:
    static double GameTime();
    rt::Routine EnuUpdateStage();
    int EntryCount() const { return arrStageCarData ? static_cast<int>(arrStageCarData->size()) : 0; }

    double playStartTime = 0.0;
};
