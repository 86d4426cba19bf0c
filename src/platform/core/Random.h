#pragma once
// The game's one source of randomness. Seedable, so a run can be replayed exactly.
// Integers: [min, max) with the upper bound exclusive. Floats: [min, max], both ends included.
#include <cstdint>
#include <random>

namespace rt {

class Random {
public:
    static void Seed(uint64_t seed);
    // A seed from the machine's entropy source, different at every call: for a launch that
    // should not draw what the last one drew.
    static uint64_t EntropySeed();
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float Value();

    // Tests script the next draws: while the queue is not empty, each draw takes its head
    // (an int draw returns it as is, a float draw returns it as is).
    static void PushScripted(double value);
    static void ClearScripted();
    static int ScriptedRemaining();

    // The seed the source starts from when nobody seeds it.
    static constexpr uint64_t DefaultSeed = 20261223u;
    // A number that changes with every draw (the draw that would come next, taken from a copy):
    // what a replay's checks compare to see that the game drew the same.
    static uint64_t Fingerprint();

private:
    static std::mt19937_64& Engine();
};

}  // namespace rt
