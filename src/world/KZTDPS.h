#pragma once
// A one-shot particle effect of the world (footprints, the death bursts, coin effects): played
// at a position, it hides itself again once its particle system's configured duration is over.
// The particle system sits on the same object.
#include <glm/glm.hpp>

#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

namespace rt {
class ParticleSystem;
}

class KZTDPS : public rt::Behaviour {
public:
    // The particle system on the same object (found on first use).
    rt::ParticleSystem* ps();

    void Play(const glm::vec3& vec3Pos);
    void Play(const glm::vec3& vec3Pos, const glm::vec4& color);
    void Play(const glm::vec3& vec3Pos, const glm::vec4& minColor, const glm::vec4& maxColor);
    void Play(const glm::vec3& vec3Pos, const glm::vec4& minColor, const glm::vec4& maxColor,
              int maxParticles);
    void Stop();
    // The effect's time is over: stop, clear and hide. Derived effects may do more.
    virtual void OnFinished();

    void SetColor(const glm::vec4& color);
    void SetColor(const glm::vec4& minColor, const glm::vec4& maxColor);

private:
    rt::Routine EnuStop();

    rt::ParticleSystem* ps_ = nullptr;
};
