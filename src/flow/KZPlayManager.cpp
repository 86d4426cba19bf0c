#include "flow/KZPlayManager.h"

#include "flow/KZGameManager.h"
#include "platform/tween/Tween.h"

bool KZPlayManager::IsPlaying() const {
    const KZGameManager* game = KZGameManager::Instance();
    if (!game) return false;
    return game->currGameState == KZGameState::Play || game->currGameState == KZGameState::PlayBegin;
}

void KZPlayManager::StartPlayDeadBeginState() {
    rt::Tween::Cancel(slowDownTweenId);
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
    // The world (spawner, road, camera) starts the wave from here once it exists.
}

void KZPlayManager::StartPlayWaveEndMode() {
    if (!IsPlaying()) return;
    wave += 1;
}
