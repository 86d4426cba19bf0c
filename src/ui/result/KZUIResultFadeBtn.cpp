/*
 * Fades a button in through its CanvasGroup, with the button's node as owner of the tween so that
 * a new fade or Hide can cancel the old one. Without a group, SetAlpha does nothing and Alpha
 * reports 1.
 */
#include "ui/result/KZUIResultFadeBtn.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"

void KZUIResultFadeBtn::Create() {
    if (canvasGroup == nullptr) canvasGroup = GetNode()->GetComponent<rt::CanvasGroup>();
    if (canvasGroup == nullptr)
        rt::Log::Error(
            GetNode()->Path() +
            ": a result screen button needs a CanvasGroup on its node to fade in; it shows at once");
    SetAlpha(0.0f);
}

void KZUIResultFadeBtn::SetAlpha(float alpha) {
    if (canvasGroup != nullptr) canvasGroup->alpha = alpha;
}

float KZUIResultFadeBtn::Alpha() const {
    return canvasGroup != nullptr ? canvasGroup->alpha : 1.0f;
}

void KZUIResultFadeBtn::Show(float delay) {
    FadeIn(delay, 1.0f);
}

void KZUIResultFadeBtn::FadeIn(float delay, float toAlpha) {
    rt::Node* node = GetNode();
    rt::Tween::CancelOwner(node);
    SetAlpha(0.0f);
    // The delay comes before the fade: with a delay of 0.6 s the button is fully shown after 0.9
    // s.
    rt::Tween::Value(node, 0.0f, toAlpha, FadeDuration).SetDelay(delay).OnUpdate([this](float alpha) {
        SetAlpha(alpha);
    });
}

void KZUIResultFadeBtn::Hide() {
    rt::Tween::CancelOwner(GetNode());
}
