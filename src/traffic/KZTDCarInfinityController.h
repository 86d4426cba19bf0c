#pragma once
// The endless mode's traffic: each wave shows a fixed number of cars, in groups, with a gap test
// per lane, and ends when the last of them has left the road. The first wave has 16 cars and
// each later wave 2 more (4 more into wave 3, the first wave with traffic both ways). The better
// the player's best score, the shorter the gaps between cars.
#include <cstdint>

#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

class KZTDCarInfinityController : public rt::Behaviour {
public:
    static constexpr int MinWaveCarCount = 16;
    static constexpr int MoveAllDirectionStartWave = 3;
    static constexpr int WaveCarCountIncrease = 2;
    // The very first play of an install leaves a new player this long before the first car.
    static constexpr float FirstPlayStartDelay = 4.0f;
    // Pacing: a longer pause closes each group of cars; the extra gap shrinks to nothing as the
    // best score grows to FullPaceBestScore.
    static constexpr int MaxDelayIndexCap = 8;
    static constexpr float MaxDelayTime = 1.5f;
    static constexpr float FullPaceBestScore = 400.0f;
    static constexpr float MaxAddDelayTime = 0.4f;
    static constexpr float MinShortDelay = 0.2f;
    static constexpr float MaxShortDelayOneWay = 0.8f;
    static constexpr float MaxShortDelayTwoWay = 0.6f;
    static constexpr int MaxWaveForLevel = 6;
    static constexpr int LowLevelAfterHighStartWave = 4;

    int waveCarCount = MinWaveCarCount;
    int shownCarCount = 0;
    int lastShownCarLevel = -1;
    int lastShownCarLaneIndex = -1;
    bool canMoveRight = false;

    // The pacing of the current wave (kept for tests and the driver).
    int maxDelayIndex = 0;
    float maxDelayTime = MaxDelayTime;
    int64_t bestScore = 0;
    float scoreRatio = 0.0f;
    float addDelayTime = 0.0f;

    void StartHomeBeginState();
    void StartPlayDeadBeginState();
    void StartPlayWaveBeginMode();
    void StartPlayWaveEndMode();
    // A car of this wave has left the road.
    void ReturnUsedCar();

    // One spawn attempt; true when a car was shown.
    bool ShowCar();
    // The wait after a spawn attempt, given the cars shown so far.
    float NextDelay() const;
    // The pacing of a wave from its number and the best of the best and current scores.
    void CalcPacing(int wave, int64_t bestOrCurrentScore);

private:
    rt::Routine EnuUpdateInfinity();
    int DrawCarLevel() const;
};
