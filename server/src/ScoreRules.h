#pragma once
// What a run of the endless mode can score. The fastest cube (the face cubes, running at 400
// degrees a second, each quarter turn speeding up fivefold as it tips) takes 0.146 s a roll, so
// a crossing of ten rolls (19 points) takes at least 1.46 s: at most 13.03 points a second,
// stamina aside. A posted score above that for its run's length, with one crossing to spare for
// rounding, cannot have been played.
#include <cstdint>

namespace rts {

constexpr double MaxPointsPerSecond = 13.1;
constexpr int64_t ScoreAllowancePoints = 19;
// A run of a day is already far beyond the traffic of the later waves.
constexpr int64_t MaxRunMs = 24LL * 3600 * 1000;
// Home, 2 s of start, 2 s of slow-down, the result screen: a retry comes round in about 5 s, so
// no player posts more than 12 runs a minute.
constexpr int MaxScoresPerMinute = 12;
// Runs played offline are taken when they come in within this long (the weekly boards live 5 weeks).
constexpr int64_t MaxScoreAgeMs = 28LL * 24 * 3600 * 1000;
// A device's clock may run ahead of the server's by this much.
constexpr int64_t MaxScoreFutureMs = 5LL * 60 * 1000;

constexpr bool ScoreIsReachable(int64_t score, int64_t runMs) {
    return score >= 0 &&
           static_cast<double>(score) <= static_cast<double>(runMs) / 1000.0 * MaxPointsPerSecond +
                                             static_cast<double>(ScoreAllowancePoints);
}

}  // namespace rts
