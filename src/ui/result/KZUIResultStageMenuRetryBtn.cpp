/*
 * Turns a tap into a request to play again: it names PlayBegin as the next state and then ends the
 * result state.
 */
#include "ui/result/KZUIResultStageMenuRetryBtn.h"

#include "flow/KZGameManager.h"
#include "platform/core/Log.h"
#include "services/KZSoundFXManager.h"

void KZUIResultStageMenuRetryBtn::OnClick() {
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    KZGameManager* game = KZGameManager::Instance();
    if (game == nullptr) {
        rt::Log::Error("KZUIResultStageMenuRetryBtn.OnClick: there is no KZGameManager to play again with");
        return;
    }
    // Set before the result state starts to end, so the target is already in place by then.
    game->SetNextGameState(KZGameState::PlayBegin);
    game->StartResultEndState();
}
