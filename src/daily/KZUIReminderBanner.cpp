/*
 * Shows a reminder with a fade in, a timed stay and a fade out. The timer routine and Hide both
 * end in FadeOut, and isShown lets only the first of them start it.
 */
#include "daily/KZUIReminderBanner.h"

#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

void KZUIReminderBanner::Show(std::string_view title, std::string_view body) {
    if (titleText) titleText->SetText(title);
    if (bodyText) bodyText->SetText(body);
    // A fade out still running would switch the node off when it completes, so it is cancelled
    // before the node is shown.
    rt::Tween::CancelOwner(this);
    GetNode()->SetActive(true);
    isShown = true;
    if (canvasGroup) {
        rt::CanvasGroup* group = canvasGroup;
        // Starts from the current alpha, so a half-faded banner brightens again without a jump.
        rt::Tween::Value(this, group->alpha, 1.0f, FadeDuration)
            .SetUnscaled()
            .OnUpdate([group](const float& alpha) { group->alpha = alpha; });
    }
    StopRoutine("EnuShow");
    StartRoutine("EnuShow", EnuShow());
}

rt::Routine KZUIReminderBanner::EnuShow() {
    co_await rt::WaitRealtime(ShowSeconds);
    FadeOut();
}

void KZUIReminderBanner::Hide() {
    StopRoutine("EnuShow");
    FadeOut();
}

void KZUIReminderBanner::FadeOut() {
    if (!isShown) return;
    isShown = false;
    rt::Tween::CancelOwner(this);
    rt::Node* node = GetNode();
    if (canvasGroup == nullptr) {
        node->SetActive(false);
        return;
    }
    rt::CanvasGroup* group = canvasGroup;
    rt::Tween::Value(this, group->alpha, 0.0f, FadeDuration)
        .SetUnscaled()
        .OnUpdate([group](const float& alpha) { group->alpha = alpha; })
        .OnComplete([node] { node->SetActive(false); });
}
