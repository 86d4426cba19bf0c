#pragma once
// A CPU particle effect on a node: footprints, bursts, smoke, the glow of a lamp.
//
// The settings are plain fields (scene files set them; code may change them at any time, and
// they are read as they are at each update). One emission cycle lasts `duration` seconds of
// playback time; a looping system starts the next cycle at once, a one-shot system stops
// emitting at its end and stays playing until its last particle has died. Particles are
// emitted at `rateOverTime` per second and in `bursts` ([seconds into the cycle, count]); never
// more than `maxParticles` live at once: what does not fit is not emitted.
//
// Each particle gets a lifetime (random between the two values, times
// `startLifetimeMultiplier`), a speed, a size and a start colour (one colour, or a random point
// between two), leaves the emitter shape in a random direction (sphere: any direction; cone:
// within `shapeAngle` of the node's +z; box: along +z from a random point of the box), falls by
// the physics world's gravity times `gravityModifier`, fades its alpha to `endAlpha` and scales
// its size by up to `endSizeMultiplier` over its life.
//
// Simulation space: Local particles move with the node; World particles stay where they were
// emitted when the node moves.
//
// Updates run in the late-update phase on game time (`useUnscaledTime` for real time), or by
// hand through Advance() and Simulate(). The particle store is sized to `maxParticles` when
// the system is enabled or played, so emitting never allocates; raising `maxParticles` above
// what was reserved grows it once at the next update.
//
// Randomness: each system draws from its own generator, seeded from rt::Random when it is made,
// so a replay with the same seed looks the same and particles never take draws from the
// game's own sequence (nor the values a test scripted for it).
#include <cstdint>
#include <glm/glm.hpp>
#include <random>
#include <span>
#include <vector>

#include "platform/particles/Particle.h"
#include "platform/scene/Behaviour.h"

namespace rt {

enum class ParticleShape { Sphere, Cone, Box };
enum class ParticleSpace { Local, World };
enum class ParticleStopBehavior {
    StopEmitting,          // live particles finish their lives
    StopEmittingAndClear,  // and they are removed at once
};

class ParticleSystem : public Behaviour {
public:
    // Shorter cycles are taken as this long (said once per system).
    static constexpr float kMinDuration = 0.05f;
    // The most particles one system holds; a larger maximum is taken as this (said once).
    static constexpr int kMaxCapacity = 100000;

    ParticleSystem();

    // Scene-set fields.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = false;  // play whenever the node becomes active
    int maxParticles = 1000;
    float rateOverTime = 10.0f;
    std::vector<glm::vec2> bursts;
    float startLifetimeMin = 5.0f;
    float startLifetimeMax = 5.0f;
    float startLifetimeMultiplier = 1.0f;
    float startSpeedMin = 5.0f;
    float startSpeedMax = 5.0f;
    float startSizeMin = 1.0f;
    float startSizeMax = 1.0f;
    glm::vec4 startColor{1.0f};     // the one colour, or one end of the random range
    glm::vec4 startColorMax{1.0f};  // the other end
    bool startColorRandom = false;
    float gravityModifier = 0.0f;
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1.0f;
    float shapeAngle = 25.0f;  // degrees, cone only
    glm::vec3 shapeBoxSize{1.0f};
    float endAlpha = 1.0f;
    float endSizeMultiplier = 1.0f;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    bool useUnscaledTime = false;

    void SetStartColor(const glm::vec4& color);
    void SetStartColor(const glm::vec4& min, const glm::vec4& max);
    void SetStartLifetime(float seconds) { startLifetimeMin = startLifetimeMax = seconds; }
    void SetStartSpeed(float unitsPerSecond) { startSpeedMin = startSpeedMax = unitsPerSecond; }
    void SetStartSize(float size) { startSizeMin = startSizeMax = size; }

    // Starts emitting from playback time 0; does nothing while it is already emitting.
    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Removes every live particle; playing goes on.
    void Clear();
    // Emits `count` particles now (within the maximum), playing or not.
    void Emit(int count);

    // Played and not stopped, and (one-shot) not yet over with its last particle gone.
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    // Playing, or some particle still alive.
    bool IsAlive() const { return playing_ || ParticleCount() > 0; }

    // Seconds into the current cycle, 0 to `duration`.
    float PlaybackTime() const { return time_; }
    void SetPlaybackTime(float seconds);

    // One update of `seconds` (what the late update does with the frame's time).
    void Advance(float seconds);
    // Fast-forwards `seconds` in short steps; with `restart`, clears and plays from time 0 first.
    void Simulate(float seconds, bool restart = true);

    // The live particles, for the renderer.
    int ParticleCount() const;
    const Particle& ParticleAt(int index) const { return particles_[static_cast<std::size_t>(index)]; }
    std::span<const Particle> Particles() const {
        return {particles_.data(), static_cast<std::size_t>(ParticleCount())};
    }

    // Makes room for `capacity` particles now, so that play never allocates.
    void Reserve(int capacity);
    void SetRandomSeed(uint32_t seed) { random_.seed(seed == 0 ? 1u : seed); }

    std::string_view TypeName() const override { return "ParticleSystem"; }

    void OnEnable() override;
    // A system loaded from a scene file sizes its store at once, even when it starts inactive
    // (an effect first played mid-run then allocates nothing).
    void OnLoaded() override { Reserve(maxParticles); }
    void LateUpdate() override;

private:
    float Random01();
    float RandomRange(float a, float b) { return a + (b - a) * Random01(); }
    float CycleLength();
    void EmitSpan(float from, float to, float ageAtEnd);
    bool Spawn(float age);
    void AgeParticles(float seconds);
    void RefreshLooks();
    glm::vec3 SimulationGravity() const;

    std::vector<Particle> particles_;
    int count_ = 0;
    float time_ = 0.0f;
    float rateCarry_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
    bool durationWarned_ = false;
    bool capacityWarned_ = false;
    std::minstd_rand random_;
};

}  // namespace rt
