#include "stage/KZTDCanvasHitFlash.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiImage.h"

rt::UiImage* KZTDCanvasHitFlash::FindImage() {
    if (image_ == nullptr) {
        image_ = GetNode()->GetComponent<rt::UiImage>();
        if (image_ == nullptr)
            rt::Log::Warning("KZTDCanvasHitFlash: \"" + GetNode()->Path() +
                             "\" has no Image; the hit does not flash");
    }
    return image_;
}

void KZTDCanvasHitFlash::Flash(float alpha, float durationSeconds) {
    if (!(durationSeconds > 0.0f) || !(alpha > 0.0f)) {
        Stop();
        return;
    }
    startAlpha_ = std::min(alpha, 1.0f);
    durationSeconds_ = durationSeconds;
    elapsedSeconds_ = 0.0f;
    isFirstFrame_ = true;
    GetNode()->SetActive(true);
    Apply();
}

void KZTDCanvasHitFlash::Stop() {
    durationSeconds_ = 0.0f;
    elapsedSeconds_ = 0.0f;
    Apply();
    GetNode()->SetActive(false);
}

float KZTDCanvasHitFlash::Alpha() const {
    if (!IsFlashing()) return 0.0f;
    // easeOutQuad towards nothing: most of the white is gone after the first few frames.
    const float t = std::clamp(elapsedSeconds_ / durationSeconds_, 0.0f, 1.0f);
    return startAlpha_ * (1.0f - t) * (1.0f - t);
}

void KZTDCanvasHitFlash::Apply() {
    if (rt::UiImage* image = FindImage()) image->color.a = Alpha();
}

void KZTDCanvasHitFlash::Update() {
    if (!IsFlashing()) return;
    if (isFirstFrame_) {
        isFirstFrame_ = false;
        return;
    }
    elapsedSeconds_ += GetTime().deltaTime;
    if (elapsedSeconds_ >= durationSeconds_) {
        Stop();
        return;
    }
    Apply();
}
