/*
 * Turns a tap into a request to go home: it names HomeBegin as the next state and then ends the
 * result state.
 */
#include "ui/result/KZUIResultToHomeBtn.h"

#include "flow/KZGameManager.h"
#include "platform/core/Log.h"
#include "services/KZSoundFXManager.h"

void KZUIResultToHomeBtn::OnClick() {
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    KZGameManager* game = KZGameManager::Instance();
    if (game == nullptr) {
        rt::Log::Error("KZUIResultToHomeBtn.OnClick: there is no KZGameManager to go home with");
        return;
    }
    // Set before the result state starts to end, so the target is already known.
    game->SetNextGameState(KZGameState::HomeBegin);
    game->StartResultEndState();
}
