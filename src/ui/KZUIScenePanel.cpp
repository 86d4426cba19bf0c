#include "ui/KZUIScenePanel.h"

#include <glm/vec3.hpp>

#include "flow/KZConst.h"
#include "platform/core/Log.h"
#include "platform/loop/Screen.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/KZUIContainer.h"
#include "ui/KZUIScreenBlockBtn.h"

void KZUIScenePanel::Create() {
    if (canvasGroup == nullptr) canvasGroup = GetNode()->GetComponent<rt::CanvasGroup>();
    if (canvasGroup == nullptr)
        rt::Log::Error(GetNode()->Path() +
                       ": a screen panel needs a CanvasGroup on its node to fade; it will show and hide "
                       "without fading");
    GetNode()->SetActive(false);
}

void KZUIScenePanel::FitToNarrowCanvas() {
    const float scale = KZConst::NarrowCanvasScale();
    rt::Node* node = GetNode();
    auto* rect = node->GetComponent<rt::RectTransform>();
    if (scale >= 1.0f || rect == nullptr) return;
    const glm::vec2 canvas = rt::Canvas::SizeFor(rt::Screen::Current());
    // The panel spans the view; it grows across to the phone's width and the scale brings it back.
    rect->sizeDelta.x += canvas.x / scale - canvas.x;
    node->SetLocalScale(glm::vec3(scale, scale, 1.0f));
    const float lostHeight = canvas.y / scale - canvas.y;
    for (int i = 0; i < node->ChildCount(); ++i) {
        auto* cover = node->Child(i)->GetComponent<rt::RectTransform>();
        if (cover != nullptr && cover->anchorMin == glm::vec2(0.0f) && cover->anchorMax == glm::vec2(1.0f))
            cover->sizeDelta.y += lostHeight;
    }
}

void KZUIScenePanel::ReleaseBlocker() {
    if (!holdsBlocker) return;
    holdsBlocker = false;
    if (KZUIScreenBlockBtn* blocker = KZUIScreenBlockBtn::Instance()) blocker->Hide();
}

void KZUIScenePanel::SetFadeAlpha(float alpha) {
    if (canvasGroup != nullptr) canvasGroup->alpha = alpha;
}

void KZUIScenePanel::Show() {
    rt::Node* node = GetNode();
    node->SetActive(true);
    isShown = true;
    // No touch reaches any screen while this one fades in.
    if (KZUIScreenBlockBtn* blocker = KZUIScreenBlockBtn::Instance()) {
        blocker->ShowTransparent();
        holdsBlocker = true;
    }
    if (KZUIContainer* container = KZUIContainer::Instance()) container->AddShownScenePanel(this);
    SetFadeAlpha(0.0f);
    // The last Show or Hide wins: a fade still running stops here and never completes.
    rt::Tween::CancelOwner(node);
    rt::Tween::Value(node, 0.0f, 1.0f, FadeDuration)
        .SetUnscaled(ignoreTimeScale)
        .OnUpdate([this](float alpha) { SetFadeAlpha(alpha); })
        .OnComplete([this] {
            ReleaseBlocker();
            OnFinishShow();
        });
}

void KZUIScenePanel::Hide(bool removeShownScenePanelStack) {
    rt::Node* node = GetNode();
    isShown = false;
    if (removeShownScenePanelStack)
        if (KZUIContainer* container = KZUIContainer::Instance()) container->RemoveShownScenePanel(this);
    rt::Tween::CancelOwner(node);
    // Hidden while it fades in (the back key at once): the fade-in that would have taken the
    // blocker down never completes, so it comes down here, or no touch would reach anything.
    ReleaseBlocker();
    // Always from 1: a panel hidden while it fades in jumps to full opacity and fades from there.
    rt::Tween::Value(node, 1.0f, 0.0f, FadeDuration)
        .SetUnscaled(ignoreTimeScale)
        .OnUpdate([this](float alpha) { SetFadeAlpha(alpha); })
        .OnComplete([this] {
            OnFinishHide();
            GetNode()->SetActive(false);
        });
}
