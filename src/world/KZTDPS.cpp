/*
 * Plays a particle effect once at a given place and hides its object when the time is up. Each
 * Play overload ends in the one that takes only a position, which restarts the system and the
 * EnuStop countdown.
 */
#include "world/KZTDPS.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Node.h"

rt::ParticleSystem* KZTDPS::ps() {
    // A failed search is not remembered, so it is repeated on the next call.
    if (ps_ == nullptr && GetNode() != nullptr) ps_ = GetNode()->GetComponent<rt::ParticleSystem>();
    return ps_;
}

void KZTDPS::Play(const glm::vec3& vec3Pos) {
    rt::Node* node = GetNode();
    // Visible first: a routine cannot start on a hidden object.
    node->SetActive(true);
    // An old countdown would hide the new run early: with a duration of 1 second, a replay at 0.8
    // would vanish after 0.2.
    StopRoutine("EnuStop");
    rt::ParticleSystem* system = ps();
    if (system != nullptr) system->Stop(rt::ParticleStopBehavior::StopEmittingAndClear);
    node->SetPosition(vec3Pos);
    if (system != nullptr) system->Play();
    StartRoutine("EnuStop", EnuStop());
}

void KZTDPS::Play(const glm::vec3& vec3Pos, const glm::vec4& color) {
    SetColor(color);
    Play(vec3Pos);
}

void KZTDPS::Play(const glm::vec3& vec3Pos, const glm::vec4& minColor, const glm::vec4& maxColor) {
    SetColor(minColor, maxColor);
    Play(vec3Pos);
}

void KZTDPS::Play(const glm::vec3& vec3Pos, const glm::vec4& minColor, const glm::vec4& maxColor,
                  int maxParticles) {
    if (rt::ParticleSystem* system = ps()) system->maxParticles = maxParticles;
    Play(vec3Pos, minColor, maxColor);
}

void KZTDPS::Stop() {
    StopRoutine("EnuStop");
    if (rt::ParticleSystem* system = ps()) system->Stop(rt::ParticleStopBehavior::StopEmittingAndClear);
    GetNode()->SetActive(false);
}

void KZTDPS::OnFinished() {
    // Runs inside EnuStop, so unlike Stop it does not stop that routine.
    if (rt::ParticleSystem* system = ps()) system->Stop(rt::ParticleStopBehavior::StopEmittingAndClear);
    GetNode()->SetActive(false);
}

void KZTDPS::SetColor(const glm::vec4& color) {
    if (rt::ParticleSystem* system = ps()) system->SetStartColor(color);
}

void KZTDPS::SetColor(const glm::vec4& minColor, const glm::vec4& maxColor) {
    if (rt::ParticleSystem* system = ps()) system->SetStartColor(minColor, maxColor);
}

rt::Routine KZTDPS::EnuStop() {
    rt::ParticleSystem* system = ps();
    // Without a particle system the wait is zero.
    co_await rt::Wait(system != nullptr ? system->duration : 0.0f);
    OnFinished();
}
