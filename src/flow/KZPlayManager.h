#pragma once
// The run in progress: the endless wave number and the play speed, the slow-down after a death,
// and the one door through which endless waves begin and end.
#include "platform/core/Singleton.h"
#include "platform/scene/Behaviour.h"

class KZPlayManager : public rt::Behaviour, public rt::Singleton<KZPlayManager> {
public:
    static constexpr float PlaySpeedDefault = 1.0f;
    // The slow-down after a death lasts as long as PlayDeadBegin.
    static constexpr float DeadSlowDownDuration = 2.0f;

    int wave = 1;
    float playSpeed = PlaySpeedDefault;
    // Waves begun since start-up (the tests and the driver watch the wave cycle through it).
    int waveBeginCount = 0;

    void Create() {}

    void StartHomeBeginState() { wave = 1; }
    void StartPlayBeginState() { playSpeed = 1.0f; }
    void StartPlayState() {}
    // Eases playSpeed to 0 over 2 s (easeInQuad, game time), then ends PlayDeadBegin.
    void StartPlayDeadBeginState();

    // Called by the HUD's wave banner when it has slid out.
    void StartPlayWaveBeginMode();
    // Called by the endless spawner when the wave's last car has left the road.
    void StartPlayWaveEndMode();

private:
    bool IsPlaying() const;
    int slowDownTweenId = 0;
};
