#pragma once
// The root of the 3D road world. It holds the road's geometry shared by cars, coins and the
// cube, creates the world's parts at start-up and passes every state hook of the game manager
// and every wave hook of the play manager on to them in a fixed order. A part that does not
// exist (yet) is skipped.
#include "data/KZTheme.h"
#include "platform/core/Singleton.h"
#include "platform/scene/Behaviour.h"

class KZTDContainer : public rt::Behaviour, public rt::Singleton<KZTDContainer> {
public:
    // Lane i lies at z = i - 4; lanes 0 to 3 carry traffic towards +x, lanes 4 to 8 towards -x.
    static constexpr int LaneCount = 9;
    static constexpr float LaneSize = 1.0f;
    static constexpr float RoadSize = 9.0f;
    static constexpr int MaxMoveRightLaneIndex = 3;
    static constexpr float CarMoveSpeed = 4.0f;

    static constexpr float LaneZ(int laneIndex) { return static_cast<float>(laneIndex) * LaneSize - 4.0f; }

    void Create();
    void FinishStartSplashPanel();
    void StartHomeBeginState();
    void StartHomeEndState();
    void StartPlayBeginState();
    void StartPlayState();
    void StartPlayDeadBeginState();
    void StartPlayEndState();
    void StartResultBeginState();
    void StartResultEndState();
    void StartPlayWaveBeginMode();
    void StartPlayWaveEndMode();
    // The world has no dressing that depends on the theme.
    void UpdateTheme(KZTheme newTheme) {}

    // Told of every forwarded call just before it is made, with the hook's name and the part's
    // class name ("StartPlayBeginState", "KZTDCamera"); for tests and debugging. Null: nothing.
    using BroadcastTrace = void (*)(const char* hook, const char* part);
    static inline BroadcastTrace broadcastTrace = nullptr;
};
