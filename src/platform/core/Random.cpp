/*
 * Numbers come from one shared 64-bit Mersenne Twister, but both Range() overloads first look in a
 * queue of scripted values. A scripted value is returned without touching the engine, so it leaves
 * Fingerprint() as it was. Calling Seed() before the first draw makes the sequence repeatable.
 */
#include "platform/core/Random.h"

#include <deque>

namespace rt {
namespace {
std::deque<double>& Scripted() {
    static std::deque<double> queue;
    return queue;
}
bool TakeScripted(double& out) {
    auto& queue = Scripted();
    if (queue.empty()) return false;
    out = queue.front();
    queue.pop_front();
    return true;
}
}  // namespace

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine(DefaultSeed);
    return engine;
}

uint64_t Random::Fingerprint() {
    std::mt19937_64 copy = Engine();
    return copy();
}

void Random::Seed(uint64_t seed) {
    Engine().seed(seed);
}

uint64_t Random::EntropySeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ static_cast<uint64_t>(device());
}

int Random::Range(int minInclusive, int maxExclusive) {
    double scripted;
    // The value is truncated, not checked against the bounds: a scripted 2.9 gives 2.
    if (TakeScripted(scripted)) return static_cast<int>(scripted);
    // An empty range uses up no draw, and returning here keeps span from being zero in the modulo
    // below.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Own mapping rather than std::uniform_int_distribution so replays match across library versions.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Draws from the largest multiple of span upwards are thrown away, so each remainder is
    // equally likely. For Range(1, 7), span is 6 and limit is UINT64_MAX - 3; a draw with
    // remainder 4 gives 5.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t draw;
    do
        draw = Engine()();
    while (draw >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(draw % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    double scripted;
    if (TakeScripted(scripted)) return static_cast<float>(scripted);
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() {
    // 24 random bits over 2^24 - 1: both 0 and 1 can come out.
    const uint64_t bits = Engine()() >> 40;
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

void Random::PushScripted(double value) {
    Scripted().push_back(value);
}
void Random::ClearScripted() {
    Scripted().clear();
}

int Random::ScriptedRemaining() {
    return static_cast<int>(Scripted().size());
}

}  // namespace rt
