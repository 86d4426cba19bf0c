/*
 * Animates a score box whose number comes from a subclass through TakeTargetScore. Show starts the
 * fade and drop as tweens on the node and the count-up as the routine EnuScore; Hide cancels both.
 * Create must run first, because it finds the canvas group, rectangle and text that the other
 * methods use.
 */
#include "ui/result/KZUIResultScoreContainer.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/KZUIText.h"

void KZUIResultScoreContainer::Create() {
    rt::Node* node = GetNode();
    canvasGroup = node->GetComponent<rt::CanvasGroup>();
    if (canvasGroup == nullptr)
        rt::Log::Error(node->Path() + ": a result score box needs a CanvasGroup on its node to fade in");
    rectTrans = node->GetComponent<rt::RectTransform>();
    if (rectTrans != nullptr) {
        // The whole corner is copied because the layouts change only x; the height the scene gives
        // is written back unchanged.
        vec2AnchorMax = rectTrans->anchorMax;
        reducedAnchorMaxX = vec2AnchorMax.x;
    }
    if (rt::Node* score = node->Find("Score")) scoreText = score->GetComponent<rt::Text>();
    if (scoreText == nullptr) {
        rt::Log::Error(node->Path() + ": a result score box has no child \"Score\" with a Text");
    } else {
        scoreFitText = scoreText->GetNode()->GetComponent<KZUIText>();
        if (scoreFitText == nullptr) scoreFitText = scoreText->GetNode()->AddComponent<KZUIText>();
    }
    if (canvasGroup != nullptr) canvasGroup->alpha = 0.0f;
}

void KZUIResultScoreContainer::SetAnchorMaxX(float x) {
    vec2AnchorMax.x = x;
    if (rectTrans != nullptr) rectTrans->anchorMax = vec2AnchorMax;
}

void KZUIResultScoreContainer::SetStretchedLayout() {
    SetAnchorMaxX(stretchedAnchorMaxX);
}

void KZUIResultScoreContainer::SetReducedLayout() {
    SetAnchorMaxX(reducedAnchorMaxX);
}

void KZUIResultScoreContainer::SetScore(int64_t score) {
    if (scoreText == nullptr) return;
    char buffer[32];
    scoreText->SetText(KZUIText::FormatValue(score, buffer));
}

// For 1000 the first step is 50. For 10 the share is 0.5, which truncates to 0 and is raised to 1.
int64_t KZUIResultScoreContainer::FirstCountUpStep(int64_t target) {
    return std::max<int64_t>(1, static_cast<int64_t>(static_cast<double>(target) * CountUpFirstStepShare));
}

void KZUIResultScoreContainer::Show() {
    rt::Node* node = GetNode();
    // Ends a fade or drop still running from an earlier Show before the start values are set
    // again.
    rt::Tween::CancelOwner(node);
    if (canvasGroup != nullptr) canvasGroup->alpha = 0.0f;
    rt::Tween::Value(node, 0.0f, 1.0f, ShowDuration).OnUpdate([this](float alpha) {
        if (canvasGroup != nullptr) canvasGroup->alpha = alpha;
    });
    node->SetLocalScale(glm::vec3(1.5f, 2.0f, 1.0f));
    rt::Tween::Scale(node, glm::vec3(1.0f), ShowDuration);
    StopRoutine("EnuScore");
    // The 0.6 s delay is twice the drop's 0.3 s, so the digits start moving only after the box has
    // landed.
    StartRoutine("EnuScore", EnuScore(CountUpFirstDelay));
}

void KZUIResultScoreContainer::Hide() {
    rt::Tween::CancelOwner(GetNode());
    // Nothing in this class starts a tween on the text's node; this covers any that a subclass
    // puts there.
    if (scoreText != nullptr) rt::Tween::CancelOwner(scoreText->GetNode());
    StopRoutine("EnuScore");
    if (canvasGroup != nullptr) canvasGroup->alpha = 0.0f;
}

rt::Routine KZUIResultScoreContainer::OnCountUpEnd() {
    co_return;
}

rt::Routine KZUIResultScoreContainer::EnuScore(float delay) {
    SetScore(0);
    if (scoreText != nullptr) scoreText->GetNode()->SetLocalScale(glm::vec3(1.0f));
    OnCountUpBegin();
    co_await rt::Wait(delay);

    const int64_t target = TakeTargetScore();
    // Sized once for the widest text the count-up reaches, so the digits never leave the box.
    SetScore(target);
    if (scoreFitText != nullptr) scoreFitText->ShrinkToFit();
    SetScore(0);
    writtenScore = 0;
    int64_t step = FirstCountUpStep(target);
    // Compared before adding, so a score near the largest number cannot overflow the sum.
    while (target - writtenScore > step) {
        writtenScore += step;
        step += 1;
        SetScore(writtenScore);
        co_await rt::Wait(CountUpStepSeconds);
    }
    writtenScore = target;
    SetScore(target);
    // Awaited inside this routine, so stopping "EnuScore" in Hide also ends an emphasis that never
    // finishes by itself.
    co_await OnCountUpEnd();
}
