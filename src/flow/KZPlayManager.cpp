/*
 * Slows the play speed down after a death before ending play, and lets wave begins and ends
 * through to the world only while the game is in PlayBegin or Play.
 */
#include "flow/KZPlayManager.h"

#include "flow/KZGameManager.h"
#include "platform/tween/Tween.h"
#include "world/KZTDContainer.h"

bool KZPlayManager::IsPlaying() const {
    const KZGameManager* game = KZGameManager::Instance();
    if (!game) return false;
    return game->currGameState == KZGameState::Play || game->currGameState == KZGameState::PlayBegin;
}

void KZPlayManager::StartPlayDeadBeginState() {
    // Two tweens must not write playSpeed at once, nor end the play twice.
    rt::Tween::Cancel(slowDownTweenId);
    // Starts from the present speed: from 1.0, halfway through at 1 s, it is 1 - 0.5 * 0.5 = 0.75.
    slowDownTweenId = rt::Tween::Value(this, playSpeed, 0.0f, DeadSlowDownDuration)
                          .SetEase(rt::Ease::InQuad)
                          .OnUpdate([this](float value) { playSpeed = value; })
                          .OnComplete([] {
                              if (KZGameManager* game = KZGameManager::Instance()) game->StartPlayEndState();
                          })
                          .Id();
}

void KZPlayManager::StartPlayWaveBeginMode() {
    if (!IsPlaying()) return;
    waveBeginCount += 1;
    if (KZTDContainer* world = KZTDContainer::Instance()) world->StartPlayWaveBeginMode();
}

void KZPlayManager::StartPlayWaveEndMode() {
    if (!IsPlaying()) return;
    wave += 1;
    if (KZTDContainer* world = KZTDContainer::Instance()) world->StartPlayWaveEndMode();
}
