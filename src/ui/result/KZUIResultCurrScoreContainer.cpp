/*
 * Hands the run's score to the count-up of the base class and celebrates a new best score around
 * it. The begin hook settles the shadow, and the end hook starts the swelling text, the confetti
 * and the badge in that order. Hide takes the badge and the confetti away again.
 */
#include "ui/result/KZUIResultCurrScoreContainer.h"

#include "data/KZDataManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "ui/KZUIBurstEffect.h"

bool KZUIResultCurrScoreContainer::IsLastPlayScoreBest() {
    const KZDataManager* data = KZDataManager::Instance();
    return data != nullptr && data->IsLastPlayScoreBest();
}

void KZUIResultCurrScoreContainer::Create() {
    KZUIResultScoreContainer::Create();
    if (emphasisImg == nullptr) {
        rt::Log::Error(GetNode()->Path() +
                       ": KZUIResultCurrScoreContainer.emphasisImg is not set in the scene; a new best score "
                       "shows without its badge");
    } else {
        emphasisImg->GetNode()->SetActive(false);
    }
    if (bestBurst != nullptr) bestBurst->Create();
}

int64_t KZUIResultCurrScoreContainer::TakeTargetScore() {
    const KZDataManager* data = KZDataManager::Instance();
    currScore = data != nullptr ? data->GetCurrentScore() : 0;
    return currScore;
}

void KZUIResultCurrScoreContainer::OnCountUpBegin() {
    // Set both ways, so a shadow left by an earlier best score goes away when the next run is not
    // one.
    if (scoreText != nullptr) scoreText->shadow = IsLastPlayScoreBest();
}

rt::Routine KZUIResultCurrScoreContainer::OnCountUpEnd() {
    if (!IsLastPlayScoreBest()) co_return;
    if (scoreText != nullptr)
        rt::Tween::Scale(scoreText->GetNode(), EmphasisScale, EmphasisScaleSeconds)
            .SetDelay(EmphasisScaleDelay)
            .SetEase(rt::Ease::InBack)
            .SetLoopPingPong(rt::kTweenEndless);
    if (bestBurst != nullptr) bestBurst->Play();
    if (emphasisImg == nullptr) co_return;
    emphasisImg->GetNode()->SetActive(true);
    // Without frames the badge keeps its present sprite; going on would take a remainder by zero
    // in the loop.
    if (arrEmphasisSprite.empty()) co_return;
    // The badge's frames go round until the screen leaves (Hide stops the count-up with them).
    for (size_t frame = 0;; frame = (frame + 1) % arrEmphasisSprite.size()) {
        // With three frames the order is 0, 1, 2, 0, and one round takes 0.3 s.
        emphasisImg->sprite = arrEmphasisSprite[frame];
        co_await rt::Wait(EmphasisFrameSeconds);
    }
}

void KZUIResultCurrScoreContainer::Hide() {
    // The base goes first because it ends the count-up routine, which could otherwise switch the
    // badge on again.
    KZUIResultScoreContainer::Hide();
    if (emphasisImg != nullptr) emphasisImg->GetNode()->SetActive(false);
    if (bestBurst != nullptr) bestBurst->Stop();
}
