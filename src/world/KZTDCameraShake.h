#pragma once
// A short shake of the main camera when a car hits the cube, laid over the camera's pose: the
// pose stays KZTDCamera's (it tweens the node), while the shake only nudges the eye through the
// camera's view offset, so the two never pull at the same thing. The shake fades out along its
// length, runs on game time (a pause holds it) and leaves the offset at zero when it ends.
// Deterministic: it draws nothing from the game's random source.
#include <glm/vec3.hpp>

#include "platform/core/Singleton.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/FadeOutTimer.h"

namespace rt {
class Camera;
}  // namespace rt

class KZTDCameraShake : public rt::Behaviour, public rt::Singleton<KZTDCameraShake> {
public:
    // The hit: a few tenths of a lane at first, gone well inside the 2 s death slow-down.
    static constexpr float HitAmplitude = 0.3f;  // world units
    static constexpr float HitDurationSeconds = 0.4f;

    // Starts a shake of `amplitude` that dies away over `durationSeconds` (replacing one under way).
    void Shake(float amplitude, float durationSeconds);
    // Ends it now, the eye back on the pose.
    void Stop();
    bool IsShaking() const { return timer_.IsRunning(); }
    // The offset this frame, along the camera's own axes.
    glm::vec3 Offset() const;

    void Update() override;

private:
    rt::Camera* FindCamera();

    rt::Camera* camera_ = nullptr;
    float amplitude_ = 0.0f;
    rt::FadeOutTimer timer_;
};
