#pragma once
// The white flash over the road when a car hits the cube: a full-view white image on the play
// HUD's canvas, under its numbers, that starts bright and fades out in a quarter of a second, on
// game time (a pause holds it). The image's node is shown only while it flashes.
#include "platform/core/Singleton.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/FadeOutTimer.h"

namespace rt {
class UiImage;
}  // namespace rt

class KZTDCanvasHitFlash : public rt::Behaviour, public rt::Singleton<KZTDCanvasHitFlash> {
public:
    static constexpr float HitAlpha = 0.7f;
    static constexpr float HitDurationSeconds = 0.25f;

    // Flashes from `alpha` down to nothing over `durationSeconds` (restarting one under way).
    void Flash(float alpha, float durationSeconds);
    // Gone now.
    void Stop();
    bool IsFlashing() const { return timer_.IsRunning(); }
    // The image's opacity now.
    float Alpha() const;

    void Update() override;

private:
    rt::UiImage* FindImage();
    void Apply();

    rt::UiImage* image_ = nullptr;
    float startAlpha_ = 0.0f;
    rt::FadeOutTimer timer_;
};
