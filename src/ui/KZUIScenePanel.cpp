#include "ui/KZUIScenePanel.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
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
