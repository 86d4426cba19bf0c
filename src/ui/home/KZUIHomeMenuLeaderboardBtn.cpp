/*
 * Plays the click sound and asks the game service for the score leaderboard; without a service the
 * tap just clicks.
 */
#include "ui/home/KZUIHomeMenuLeaderboardBtn.h"

#include "services/KZGameServiceManager.h"
#include "services/KZSoundFXManager.h"

void KZUIHomeMenuLeaderboardBtn::OnClick() {
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    if (KZGameServiceManager* service = KZGameServiceManager::Instance()) service->ShowLeaderboardScore();
}
