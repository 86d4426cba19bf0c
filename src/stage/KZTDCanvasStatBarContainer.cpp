/*
 * Drives the stamina bar from two sources: tweens that drain it at home and fill it when play
 * begins, and direct values passed to SetCurrentPercent. Both go through SetFill, so currPercent
 * matches the fill last set and the next tween starts from there. A low value starts an endless
 * flash of the background, which ends when the value recovers or one of the state hooks cancels
 * it.
 */
#include "stage/KZTDCanvasStatBarContainer.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiImage.h"

namespace {
rt::UiImage* FindImage(rt::Node* owner, const char* childName) {
    rt::Node* child = owner->Find(childName);
    rt::UiImage* image = child ? child->GetComponent<rt::UiImage>() : nullptr;
    if (image == nullptr)
        rt::Log::Error(owner->Path() + ": KZTDCanvasStatBarContainer expects a child \"" + childName +
                       "\" with an Image; the stamina bar will not show it");
    return image;
}
}  // namespace

void KZTDCanvasStatBarContainer::Create() {
    bgImg = FindImage(GetNode(), "Bg");
    fgImg = FindImage(GetNode(), "Fg");
    // Read before SetBgAlpha is ever used, since that method rebuilds the colour from bgColor.
    if (bgImg != nullptr) bgColor = bgImg->color;
    if (fgImg != nullptr && fgImg->type != rt::UiImage::Type::Filled)
        rt::Log::Warning(GetNode()->Path() +
                         "/Fg: the stamina bar's foreground should be a Filled image "
                         "(\"imageType\": \"Filled\"); it is made one");
    // fillAmount has an effect only on a Filled image, so the type is forced.
    if (fgImg != nullptr) fgImg->type = rt::UiImage::Type::Filled;
    SetFill(0.0f);
}

float KZTDCanvasStatBarContainer::GetCurrentPercent() const {
    return currPercent;
}

bool KZTDCanvasStatBarContainer::IsLackFocusing() const {
    return rt::Tween::IsRunning(lackFocusTweenId);
}

void KZTDCanvasStatBarContainer::SetFill(float fill) {
    currPercent = fill;
    if (fgImg != nullptr) fgImg->fillAmount = fill;
}

void KZTDCanvasStatBarContainer::SetBgAlpha(float alpha) {
    if (bgImg != nullptr) bgImg->color = glm::vec4(bgColor.r, bgColor.g, bgColor.b, alpha);
}

void KZTDCanvasStatBarContainer::CancelAni() {
    rt::Tween::Cancel(fillTweenId);
    rt::Tween::Cancel(lackFocusTweenId);
    fillTweenId = lackFocusTweenId = 0;
}

void KZTDCanvasStatBarContainer::StartHomeBeginState() {
    CancelAni();
    const float fill = GetCurrentPercent();
    // The time shrinks with the fill, so a bar at 0.6 drains in 0.3 s; an empty bar needs no
    // tween.
    if (fill > 0.0f)
        fillTweenId = rt::Tween::Value(this, fill, 0.0f, fill * DrainDuration)
                          .SetEase(rt::Ease::InQuad)
                          .OnUpdate([this](float value) { SetFill(value); })
                          .Id();
    // The cancelled flash may have left the background at any alpha, so it is made opaque again.
    SetBgAlpha(1.0f);
}

void KZTDCanvasStatBarContainer::StartPlayBeginState() {
    CancelAni();
    const float fill = GetCurrentPercent();
    // Only the missing part takes time: from 0.25 the bar fills in 0.225 s. The max keeps the
    // duration from going negative if the fill is above 1.
    fillTweenId = rt::Tween::Value(this, fill, 1.0f, std::max(0.0f, 1.0f - fill) * FillDuration)
                      .SetEase(rt::Ease::OutQuad)
                      .OnUpdate([this](float value) { SetFill(value); })
                      .Id();
    SetBgAlpha(1.0f);
}

void KZTDCanvasStatBarContainer::SetCurrentPercent(float percent) {
    const float fill = GetCurrentPercent();
    // Acts only when the threshold is crossed: 0.31 to 0.29 starts the flash, while 0.29 to 0.28
    // lets it run on undisturbed. Exactly 0.3 does not count as low.
    if (percent < LackFocusThresholdPercent && fill >= LackFocusThresholdPercent) {
        // Stamina has just become low: the background starts flashing, once.
        CancelAni();
        lackFocusTweenId = rt::Tween::Value(this, 1.0f, 0.0f, LackFocusAniDuration)
                               .SetEase(rt::Ease::InOutQuad)
                               .SetLoopPingPong(rt::kTweenEndless)
                               .OnUpdate([this](float alpha) { SetBgAlpha(alpha); })
                               .Id();
    } else if (percent >= LackFocusThresholdPercent && fill < LackFocusThresholdPercent) {
        CancelAni();
        SetBgAlpha(1.0f);
    }
    // Has to come last, because the tests above compare the new value with the old fill; set
    // earlier, no crossing would be seen.
    SetFill(percent);
}
