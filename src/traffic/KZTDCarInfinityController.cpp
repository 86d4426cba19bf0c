#include "traffic/KZTDCarInfinityController.h"

#include <algorithm>

#include "data/KZDataManager.h"
#include "flow/KZGameManager.h"
#include "flow/KZGameState.h"
#include "flow/KZPlayManager.h"
#include "platform/core/Random.h"
#include "traffic/KZTDCar.h"
#include "traffic/KZTDCarContainer.h"
#include "world/KZTDCamera.h"

namespace {
int CurrentWave() {
    const KZPlayManager* play = KZPlayManager::Instance();
    return play != nullptr ? play->wave : 1;
}
}  // namespace

void KZTDCarInfinityController::StartHomeBeginState() {
    waveCarCount = MinWaveCarCount;
}

void KZTDCarInfinityController::StartPlayWaveBeginMode() {
    shownCarCount = 0;
    lastShownCarLevel = -1;
    lastShownCarLaneIndex = -1;
    const int wave = CurrentWave();
    if (wave >= MoveAllDirectionStartWave) {
        canMoveRight = true;
        // Each begin of wave 3 adds its cars, so a run continued in wave 3 gets them twice.
        if (wave == MoveAllDirectionStartWave) waveCarCount += WaveCarCountIncrease;
    } else {
        canMoveRight = false;
    }
    StartRoutine("EnuUpdateInfinity", EnuUpdateInfinity());
}

void KZTDCarInfinityController::StartPlayWaveEndMode() {
    StopRoutine("EnuUpdateInfinity");
    waveCarCount += WaveCarCountIncrease;
    if (CurrentWave() == MoveAllDirectionStartWave)
        if (KZTDCamera* camera = KZTDCamera::Instance()) camera->ChangePOVForBothDirection();
}

void KZTDCarInfinityController::StartPlayDeadBeginState() {
    StopRoutine("EnuUpdateInfinity");
}

void KZTDCarInfinityController::ReturnUsedCar() {
    const KZGameManager* game = KZGameManager::Instance();
    const KZTDCarContainer* container = KZTDCarContainer::Instance();
    if (game == nullptr || container == nullptr) return;
    if (game->currGameState != KZGameState::Play) return;
    if (shownCarCount != waveCarCount || !container->llUsingCar.Empty()) return;
    if (KZPlayManager* play = KZPlayManager::Instance()) play->StartPlayWaveEndMode();
}

void KZTDCarInfinityController::CalcPacing(int wave, int64_t bestOrCurrentScore) {
    maxDelayIndex = std::min(wave + 2, MaxDelayIndexCap);
    maxDelayTime = MaxDelayTime;
    bestScore = bestOrCurrentScore;
    scoreRatio = std::min(static_cast<float>(bestScore) / FullPaceBestScore, 1.0f);
    addDelayTime = (1.0f - scoreRatio) * MaxAddDelayTime;
}

float KZTDCarInfinityController::NextDelay() const {
    if (maxDelayIndex > 0 && shownCarCount % maxDelayIndex == maxDelayIndex - 1) return maxDelayTime;
    const float maxShort = canMoveRight ? MaxShortDelayTwoWay : MaxShortDelayOneWay;
    return addDelayTime + rt::Random::Range(MinShortDelay, maxShort);
}

rt::Routine KZTDCarInfinityController::EnuUpdateInfinity() {
    const KZDataManager* data = KZDataManager::Instance();
    const KZGameManager* game = KZGameManager::Instance();
    const int wave = CurrentWave();
    const bool isFirstPlay = data != nullptr && data->GetPlayCountAllTime() == 1;
    if (isFirstPlay && wave == 1 && (game == nullptr || !game->IsContinue()))
        co_await rt::Wait(FirstPlayStartDelay);

    const int64_t best = data != nullptr ? std::max(data->GetBestScore(), data->GetCurrentScore()) : 0;
    CalcPacing(wave, best);
    while (shownCarCount < waveCarCount) {
        ShowCar();
        co_await rt::Wait(NextDelay());
    }
}

int KZTDCarInfinityController::DrawCarLevel() const {
    const int wave = CurrentWave();
    const int w = std::min(wave, MaxWaveForLevel);
    // From wave 4 on a high-level car is followed by a low-level one.
    if (wave >= LowLevelAfterHighStartWave && lastShownCarLevel > w / 2)
        return rt::Random::Range(1, w / 2 + 1);
    return rt::Random::Range(1, w + 1);
}

bool KZTDCarInfinityController::ShowCar() {
    KZTDCarContainer* container = KZTDCarContainer::Instance();
    if (container == nullptr) return false;
    const int level = DrawCarLevel();
    KZTDCar* car = container->GetUnusedCar(level);
    if (car == nullptr) return false;
    const int lane = car->GetShowLaneIndex(canMoveRight, lastShownCarLaneIndex);

    // The lane's entry must be clear; the nearest car ahead becomes the front car. (Every car of
    // the lane is ahead of the entry, so that is the one with the greatest x in lanes 4 to 8 and
    // the one with the smallest x in lanes 0 to 3; taking the greatest x in both directions
    // made a lane changer of lanes 0 to 3 follow the leading car and drive through the nearer.)
    constexpr float LeftEntryClearX = KZTDCar::ShowPosLeftX + KZTDCarContainer::MaxFrontCarSameLaneDistance;
    constexpr float RightEntryClearX = KZTDCar::ShowPosRightX - KZTDCarContainer::MaxFrontCarSameLaneDistance;
    KZTDCar* candidate = container->GetLastSameLineCar(lane);
    if (candidate != nullptr) {
        const float x = candidate->GetPosX();
        const bool blocksEntry = KZTDCar::IsMoveRightLane(lane) ? x < LeftEntryClearX : x > RightEntryClearX;
        if (blocksEntry) {
            container->AddUnusedCar(car);
            return false;
        }
    }
    if (lane < 0) {
        container->AddUnusedCar(car);
        return false;
    }
    lastShownCarLaneIndex = lane;
    car->Show(lane, candidate);
    container->llUsingCar.AddLast(car);
    shownCarCount += 1;
    lastShownCarLevel = level;
    return true;
}
