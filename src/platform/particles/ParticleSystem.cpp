/*
 * Simulates one emitter over a dense array in which the first count_ entries are alive. Advance()
 * is the single update path, used by both LateUpdate() and Simulate(): it ages and moves the
 * living, emits for the elapsed time, then has RefreshLooks() derive the position, size and colour
 * that are drawn. Births go through Spawn(), which is told how old the particle already is at the
 * end of the update, so a long step spreads its particles out instead of bunching them at the
 * emitter.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Node.h"

namespace rt {
namespace {
// Simulate() fast-forwards in steps this long, so falling particles follow their curve.
constexpr float kSimulateStepSeconds = 1.0f / 30.0f;
// minstd_rand draws 1 .. 2147483646.
constexpr float kRandomSpan = 2147483645.0f;

bool Finite(float v) {
    return std::isfinite(v);
}

// Maps two draws in 0..1 to a direction spread evenly over the sphere: equal slices of z have
// equal surface area, so z is drawn evenly and the ring radius follows. For example, u = 0.5 gives
// z = 0 and r = 1, the equator. The max() guards the root against a slightly negative rounding
// result.
glm::vec3 RandomUnit(float u, float v) {
    const float z = 1.0f - 2.0f * u;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const float phi = glm::two_pi<float>() * v;
    return {r * std::cos(phi), r * std::sin(phi), z};
}
}  // namespace

ParticleSystem::ParticleSystem() : random_(static_cast<uint32_t>(Random::Range(1, INT_MAX))) {}

void ParticleSystem::SetStartColor(const glm::vec4& color) {
    startColor = color;
    startColorMax = color;
    startColorRandom = false;
}

void ParticleSystem::SetStartColor(const glm::vec4& min, const glm::vec4& max) {
    startColor = min;
    startColorMax = max;
    startColorRandom = true;
}

// Only ever grows the store; a smaller or negative capacity changes nothing. Growing can move the
// particles, so spans and references handed out earlier do not survive it.
void ParticleSystem::Reserve(int capacity) {
    if (capacity > kMaxCapacity) {
        if (!capacityWarned_) {
            capacityWarned_ = true;
            Log::Warning("particles: \"" + (GetNode() ? GetNode()->Path() : std::string("?")) +
                         "\" asks for " + std::to_string(capacity) + " particles; it holds at most " +
                         std::to_string(kMaxCapacity));
        }
        capacity = kMaxCapacity;
    }
    if (capacity > static_cast<int>(particles_.size())) particles_.resize(static_cast<std::size_t>(capacity));
}

void ParticleSystem::OnEnable() {
    Reserve(maxParticles);
    if (playOnAwake) Play();
}

void ParticleSystem::LateUpdate() {
    const Time& t = GetTime();
    Advance(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

int ParticleSystem::ParticleCount() const {
    // maxParticles may be lowered between updates. The reported count obeys it at once, while
    // count_ itself is cut at the next Advance().
    return std::clamp(count_, 0, std::max(0, maxParticles));
}

// Both ends are reachable: the smallest draw, 1, gives 0 and the largest gives 1.
float ParticleSystem::Random01() {
    return static_cast<float>(random_() - 1) / kRandomSpan;
}

// The result is never zero or negative, which the cycle loop in Advance() needs to make progress.
// A NaN duration fails the comparison as well and gets the minimum.
float ParticleSystem::CycleLength() {
    if (duration >= kMinDuration) return duration;
    if (!durationWarned_) {
        durationWarned_ = true;
        Log::Warning("particles: \"" + (GetNode() ? GetNode()->Path() : std::string("?")) +
                     "\" has duration " + std::to_string(duration) + " s; a cycle lasts at least " +
                     std::to_string(kMinDuration) + " s");
    }
    return kMinDuration;
}

void ParticleSystem::Play() {
    // A one-shot that has finished emitting passes this test even while its particles live, so it
    // starts a new cycle beside them.
    if (emitting_) return;
    Reserve(maxParticles);
    playing_ = true;
    emitting_ = true;
    time_ = 0.0f;
    rateCarry_ = 0.0f;
}

// Particles left alive keep moving and fading after a plain stop, because Advance() ages them
// whether or not the system is playing.
void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    playing_ = false;
    emitting_ = false;
    time_ = 0.0f;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Clear() {
    count_ = 0;
}

// Moves the clock only: bursts between the old and the new time are not fired.
void ParticleSystem::SetPlaybackTime(float seconds) {
    time_ = Finite(seconds) ? std::clamp(seconds, 0.0f, CycleLength()) : 0.0f;
    rateCarry_ = 0.0f;
}

void ParticleSystem::Emit(int count) {
    Reserve(maxParticles);
    for (int i = 0; i < count; ++i)
        if (!Spawn(0.0f)) break;
    // Gives the new particles their drawn values now, without waiting for the next update.
    RefreshLooks();
}

glm::vec3 ParticleSystem::SimulationGravity() const {
    const glm::vec3 g = PhysicsWorld::CurrentGravity() * gravityModifier;
    if (simulationSpace == ParticleSpace::World || !GetNode()) return g;
    // The transpose of a pure rotation is its inverse, so this turns the world's gravity into the
    // node's own axes.
    return glm::transpose(GetNode()->WorldRotation()) * g;
}

// Returns false only when there is no room, which tells callers to stop trying. A particle that
// would already be dead returns true, so the rest of a batch is still attempted.
bool ParticleSystem::Spawn(float age) {
    const int limit = std::min(std::max(0, maxParticles), static_cast<int>(particles_.size()));
    if (count_ >= limit) return false;
    const float lifetime = RandomRange(startLifetimeMin, startLifetimeMax) * startLifetimeMultiplier;
    // Born dead (a lifetime of zero, or a burst further back than its life) is not born.
    if (!(lifetime > age)) return true;

    // The slot may hold a dead particle's data. Its drawn position, size and colour stay stale
    // until RefreshLooks() runs, so every path that spawns must end there.
    Particle& p = particles_[static_cast<std::size_t>(count_++)];
    glm::vec3 position(0.0f);
    glm::vec3 direction(0.0f, 0.0f, 1.0f);
    switch (shape) {
        case ParticleShape::Sphere: {
            direction = RandomUnit(Random01(), Random01());
            // The cube root spreads points evenly through the volume: a draw of 0.125 lands at
            // half the radius, within which an eighth of the volume lies.
            position = direction * (shapeRadius * std::cbrt(Random01()));
            break;
        }
        case ParticleShape::Cone: {
            const float maxAngle = glm::radians(std::clamp(shapeAngle, 0.0f, 90.0f));
            // Drawing the cosine evenly covers the cap evenly instead of crowding its axis. With a
            // 90 degree limit, a draw of 0.5 gives a cosine of 0.5, which is 60 degrees.
            const float cosTheta = 1.0f - Random01() * (1.0f - std::cos(maxAngle));
            const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
            const float phi = glm::two_pi<float>() * Random01();
            direction = {sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
            // The square root does the same for the base disc: a draw of 0.25 lands at half the
            // radius.
            const float rho = shapeRadius * std::sqrt(Random01());
            const float psi = glm::two_pi<float>() * Random01();
            position = {rho * std::cos(psi), rho * std::sin(psi), 0.0f};
            break;
        }
        case ParticleShape::Box: {
            position = glm::vec3(Random01() - 0.5f, Random01() - 0.5f, Random01() - 0.5f) * shapeBoxSize;
            break;
        }
    }
    const float speed = RandomRange(startSpeedMin, startSpeedMax);
    glm::vec3 velocity = direction * speed;
    // World particles leave the node's space once, here; local ones stay in it and are converted
    // at each refresh.
    if (simulationSpace == ParticleSpace::World && GetNode()) {
        position = GetNode()->TransformPoint(position);
        velocity = GetNode()->WorldRotation() * velocity;
    }
    // A particle born `age` seconds ago has already flown that long.
    const glm::vec3 g = SimulationGravity();
    // Position comes first because the formula needs the velocity at birth, before gravity is
    // added to it.
    position += velocity * age + 0.5f * g * age * age;
    velocity += g * age;

    p.simulationPosition = position;
    p.velocity = velocity;
    p.age = age;
    p.lifetime = lifetime;
    p.startSize = RandomRange(startSizeMin, startSizeMax);
    // One draw blends all four channels, so the colour lies on the straight line between the two
    // ends.
    p.startColor = startColorRandom ? glm::mix(startColor, startColorMax, Random01()) : startColor;
    return true;
}

void ParticleSystem::AgeParticles(float seconds) {
    const glm::vec3 g = SimulationGravity();
    for (int i = 0; i < count_;) {
        Particle& p = particles_[static_cast<std::size_t>(i)];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // The last living particle fills the gap and i stays put, so the moved one is aged in
            // this pass too. Order in the array is therefore not kept.
            p = particles_[static_cast<std::size_t>(--count_)];
            continue;
        }
        p.velocity += g * seconds;
        p.simulationPosition += p.velocity * seconds;
        ++i;
    }
}

// from and to are times within the cycle; ageAtEnd is how much of the update remains after the
// span. A burst at 0.2 in a span of 0 to 0.5 with 0.1 remaining is born 0.4 s old.
void ParticleSystem::EmitSpan(float from, float to, float ageAtEnd) {
    // Bursts due in [from, to); a burst at 0 fires as a cycle begins.
    for (const glm::vec2& burst : bursts) {
        if (!(burst.x >= from && burst.x < to)) continue;
        const int n = std::max(0, static_cast<int>(burst.y));
        for (int i = 0; i < n; ++i)
            if (!Spawn(ageAtEnd + (to - burst.x))) break;
    }
    if (!(rateOverTime > 0.0f)) return;
    // Fractions carry over between updates: at 10 per second and 0.016 s steps, each adds 0.16, so
    // the seventh emits one particle and keeps 0.12.
    rateCarry_ += rateOverTime * (to - from);
    const int n = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(n);
    // Spread over the span, the first born earliest.
    for (int i = 0; i < n; ++i) {
        const float born = from + (to - from) * (static_cast<float>(i) + 1.0f) / static_cast<float>(n);
        if (!Spawn(ageAtEnd + (to - born))) {
            rateCarry_ = 0.0f;  // what did not fit is dropped, not saved up for later
            break;
        }
    }
}

void ParticleSystem::Advance(float seconds) {
    if (count_ > std::max(0, maxParticles)) count_ = std::max(0, maxParticles);
    // A paused frame skips the simulation but still reaches RefreshLooks(), so local particles
    // follow a node that moves meanwhile.
    if (Finite(seconds) && seconds > 0.0f) {
        Reserve(maxParticles);
        // Ageing precedes emission because new particles already include their share of this step;
        // the other order would count it twice.
        AgeParticles(seconds);
        if (emitting_) {
            const float cycle = CycleLength();
            float left = seconds;
            // One span per cycle crossed, so a long step still fires every cycle's bursts.
            while (left > 0.0f) {
                // With a 1 s cycle at 0.9 and a step of 0.3, the first span covers 0.1 with 0.2
                // left, and the second runs from 0 to 0.2 of the next cycle.
                const float span = std::min(left, cycle - time_);
                left -= span;
                EmitSpan(time_, time_ + span, left);
                time_ += span;
                if (time_ < cycle) break;
                if (!looping) {
                    time_ = cycle;
                    emitting_ = false;
                    break;
                }
                time_ = 0.0f;
            }
        }
        if (playing_ && !emitting_ && count_ == 0) playing_ = false;
    }
    RefreshLooks();
}

void ParticleSystem::Simulate(float seconds, bool restart) {
    if (restart) {
        // Stopping first also clears emitting_, without which Play() would return early and not
        // rewind.
        Stop(ParticleStopBehavior::StopEmittingAndClear);
        Play();
    } else if (!playing_) {
        Play();
    }
    // An infinite time would keep the loop below running forever, so it counts as none. A finite
    // 0.05 s becomes one step of a thirtieth and one of a sixtieth.
    float left = Finite(seconds) ? seconds : 0.0f;
    while (left > 0.0f) {
        const float step = std::min(left, kSimulateStepSeconds);
        Advance(step);
        left -= step;
    }
}

// Works from the start values each time, so repeated calls do not compound the fade. Halfway
// through life, an endAlpha of 0 halves the alpha and an endSizeMultiplier of 3 doubles the size.
void ParticleSystem::RefreshLooks() {
    const Node* node = GetNode();
    const bool local = simulationSpace == ParticleSpace::Local && node;
    const glm::mat4 world = local ? node->WorldMatrix() : glm::mat4(1.0f);
    for (int i = 0; i < count_; ++i) {
        Particle& p = particles_[static_cast<std::size_t>(i)];
        const float t = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        p.color = p.startColor;
        p.color.a *= 1.0f + (endAlpha - 1.0f) * t;
        p.size = p.startSize * (1.0f + (endSizeMultiplier - 1.0f) * t);
        p.position = local ? glm::vec3(world * glm::vec4(p.simulationPosition, 1.0f)) : p.simulationPosition;
    }
}

}  // namespace rt
