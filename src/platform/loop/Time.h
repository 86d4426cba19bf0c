#pragma once
// The clocks of one frame. Game time stops at time scale 0; unscaled time never stops.
#include <cstdint>

namespace rt {

struct Time {
    float deltaTime = 0.0f;          // real frame time x timeScale (the real part capped at maximumDeltaTime)
    float unscaledDeltaTime = 0.0f;  // real frame time, capped
    float smoothDeltaTime = 0.0f;    // running mean of the recent deltaTime values
    double time = 0.0;               // game seconds since start
    double unscaledTime = 0.0;       // real seconds since start
    double fixedTime = 0.0;          // game time of the last fixed step
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;  // length of one fixed physics step, in game seconds
    float maximumDeltaTime = 1.0f / 3.0f;
    int64_t frameCount = 0;

    // Frame pacing asked for by the game: frames per second (-1 = as the platform likes) and
    // vertical-sync interval (0 = off, 1 = every refresh, 2 = every second refresh).
    int targetFrameRate = -1;
    int vSyncCount = 1;
};

}  // namespace rt
