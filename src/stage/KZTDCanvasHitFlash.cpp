/*
 * Drives one image's alpha from a countdown: Flash starts the timer and shows the node, Update
 * steps the timer and rewrites the alpha, and Stop, also reached when the time runs out, hides the
 * node again.
 */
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
    // Negated comparisons, so a NaN alpha or duration ends in Stop as zero and negative ones do.
    if (!(durationSeconds > 0.0f) || !(alpha > 0.0f)) {
        Stop();
        return;
    }
    startAlpha_ = std::min(alpha, 1.0f);
    timer_.Start(durationSeconds);
    GetNode()->SetActive(true);
    Apply();
}

void KZTDCanvasHitFlash::Stop() {
    timer_.Stop();
    Apply();
    GetNode()->SetActive(false);
}

float KZTDCanvasHitFlash::Alpha() const {
    return startAlpha_ * timer_.Strength();
}

void KZTDCanvasHitFlash::Apply() {
    if (rt::UiImage* image = FindImage()) image->color.a = Alpha();
}

void KZTDCanvasHitFlash::Update() {
    if (!IsFlashing()) return;
    if (!timer_.Step(GetTime().deltaTime)) {
        Stop();
        return;
    }
    Apply();
}
