/*
 * Plays the click sound, then has the game service show the score leaderboard; a missing manager
 * is skipped.
 */
#include "ui/result/KZUIResultLeaderboardBtn.h"

#include "services/KZGameServiceManager.h"
#include "services/KZSoundFXManager.h"

void KZUIResultLeaderboardBtn::OnClick() {
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    if (KZGameServiceManager* service = KZGameServiceManager::Instance()) service->ShowLeaderboardScore();
}
