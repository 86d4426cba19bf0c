#include "traffic/KZTDCarStageController.h"

#include "flow/KZGameManager.h"
#include "platform/loop/Engine.h"
#include "stage/KZStageManager.h"
#include "traffic/KZTDCar.h"
#include "traffic/KZTDCarContainer.h"

// Game seconds add up frame by frame; an entry at 2.0 is due on the frame whose clock reads
// 1.9999999 as well.
static constexpr double StageDueSlackSeconds = 1e-6;

double KZTDCarStageController::GameTime() {
    return rt::Engine::Current()->GetTime().time;
}

void KZTDCarStageController::StartPlayBeginState() {
    arrStageCarData = nullptr;
    if (const KZGameManager* game = KZGameManager::Instance())
        if (KZStageManager* stages = KZStageManager::Instance())
            arrStageCarData = stages->GetStageCarData(game->currStageLevel, game->currStageNum);
    StopRoutine("EnuUpdateStage");
    StartRoutine("EnuUpdateStage", EnuUpdateStage());
}

void KZTDCarStageController::StartPlayDeadBeginState() {
    StopRoutine("EnuUpdateStage");
}

rt::Routine KZTDCarStageController::EnuUpdateStage() {
    stageCarDataIndex = 0;
    playStartTime = GameTime();
    while (stageCarDataIndex < EntryCount()) {
        // Measured from the start, so late frames do not add up; never two entries in one
        // frame (each entry waits at least for the next one).
        const double due =
            static_cast<float>((*arrStageCarData)[static_cast<size_t>(stageCarDataIndex)].time);
        co_await rt::NextFrame();
        while (GameTime() - playStartTime + StageDueSlackSeconds < due)
            co_await rt::NextFrame();
        ShowCar();
        stageCarDataIndex += 1;
    }
}

bool KZTDCarStageController::ShowCar() {
    KZTDCarContainer* container = KZTDCarContainer::Instance();
    if (container == nullptr || stageCarDataIndex < 0 || stageCarDataIndex >= EntryCount()) return false;
    const KZStageCarData& entry = (*arrStageCarData)[static_cast<size_t>(stageCarDataIndex)];
    KZTDCar* car = container->GetUnusedCar(entry.level);
    if (car == nullptr) return false;
    const int lane = entry.lane;
    // The file decides the lane, with no gap test: the nearest car ahead in it is the one to
    // follow (the car's own speed rule slows it behind that one).
    car->Show(lane, container->GetLastSameLineCar(lane));
    container->llUsingCar.AddLast(car);
    return true;
}
