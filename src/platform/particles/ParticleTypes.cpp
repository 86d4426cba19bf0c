/*
 * Maps the names used in scene files to the particle system's enum values and public settings,
 * handing each setting to the registry as a member pointer.
 */
#include "platform/particles/ParticleTypes.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/scene/TypeRegistry.h"

namespace rt {

// The strings are the scene-file format, so renaming one breaks files that use it, while a C++
// member can be renamed freely if its string stays. A new setting needs a line here before scene
// files can reach it.
void RegisterParticleTypes(TypeRegistry& registry) {
    // ParticleStopBehavior has no entry because it is only an argument of Stop(), not a stored
    // setting.
    registry.Enum<ParticleShape>(
        "ParticleShape",
        {{"Sphere", ParticleShape::Sphere}, {"Cone", ParticleShape::Cone}, {"Box", ParticleShape::Box}});
    registry.Enum<ParticleSpace>("ParticleSpace",
                                 {{"Local", ParticleSpace::Local}, {"World", ParticleSpace::World}});
    // Only settings are listed, not running state such as the playback time. No ranges are checked
    // here; ParticleSystem limits values when it uses them, such as a duration under 0.05 s.
    registry.Register<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("startLifetimeMin", &ParticleSystem::startLifetimeMin)
        .Field("startLifetimeMax", &ParticleSystem::startLifetimeMax)
        .Field("startLifetimeMultiplier", &ParticleSystem::startLifetimeMultiplier)
        .Field("startSpeedMin", &ParticleSystem::startSpeedMin)
        .Field("startSpeedMax", &ParticleSystem::startSpeedMax)
        .Field("startSizeMin", &ParticleSystem::startSizeMin)
        .Field("startSizeMax", &ParticleSystem::startSizeMax)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("startColorMax", &ParticleSystem::startColorMax)
        .Field("startColorRandom", &ParticleSystem::startColorRandom)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("shape", &ParticleSystem::shape)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("shapeBoxSize", &ParticleSystem::shapeBoxSize)
        .Field("endAlpha", &ParticleSystem::endAlpha)
        .Field("endSizeMultiplier", &ParticleSystem::endSizeMultiplier)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
}

}  // namespace rt
