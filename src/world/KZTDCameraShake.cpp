#include "world/KZTDCameraShake.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Node.h"

namespace {
// Two unrelated wobbles per axis read as a jolt rather than a sway; y a little less than x, and
// none along the view (it would only zoom).
constexpr float ShakeTwoPi = 6.2831853f;
constexpr float XHertz = 23.0f;
constexpr float YHertz = 29.0f;
constexpr float YShare = 0.8f;
}  // namespace

rt::Camera* KZTDCameraShake::FindCamera() {
    if (camera_ == nullptr) {
        camera_ = GetNode()->GetComponent<rt::Camera>();
        if (camera_ == nullptr)
            rt::Log::Warning("KZTDCameraShake: \"" + GetNode()->Path() +
                             "\" has no Camera; the hit does not shake");
    }
    return camera_;
}

void KZTDCameraShake::Shake(float amplitude, float durationSeconds) {
    if (!(durationSeconds > 0.0f) || !(amplitude > 0.0f)) {
        Stop();
        return;
    }
    amplitude_ = amplitude;
    timer_.Start(durationSeconds);
    if (rt::Camera* camera = FindCamera()) camera->viewOffset = Offset();
}

void KZTDCameraShake::Stop() {
    timer_.Stop();
    if (rt::Camera* camera = FindCamera()) camera->viewOffset = glm::vec3(0.0f);
}

glm::vec3 KZTDCameraShake::Offset() const {
    if (!IsShaking()) return glm::vec3(0.0f);
    const float fade = timer_.Strength();
    const float e = timer_.ElapsedSeconds();
    // Starts at full strength: the first frame of the hit is the hardest.
    const float x =
        std::cos(ShakeTwoPi * XHertz * e) * 0.7f + std::sin(ShakeTwoPi * XHertz * 0.61f * e) * 0.3f;
    const float y =
        std::sin(ShakeTwoPi * YHertz * e + 1.3f) * 0.6f + std::cos(ShakeTwoPi * YHertz * 0.47f * e) * 0.4f;
    return amplitude_ * fade * glm::vec3(x, y * YShare, 0.0f);
}

void KZTDCameraShake::Update() {
    if (!IsShaking()) return;
    if (!timer_.Step(GetTime().deltaTime)) {
        Stop();
        return;
    }
    if (rt::Camera* camera = FindCamera()) camera->viewOffset = Offset();
}
