/*
 * Loads ten clips into named fields and plays them through one gate, PlaySoundFX, which drops a
 * request before it is counted when the effects are muted or the player or clip is null. The
 * resource table, the address list from Clips and the play counters are parallel arrays joined
 * only by index, so their orders must agree. Until Create has run, the player is null and the
 * effects stay silent.
 */
#include "services/KZSoundFXManager.h"

#include "data/KZDataManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/EffectPlayer.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneLoader.h"

namespace {
struct ClipResource {
    const char* name;
    const char* resource;
};
// In the order of the clip fields.
constexpr ClipResource kClips[KZSoundFXManager::ClipCount] = {
    {"uiClickWarning", "Audio/FX/Buttons_04"},
    {"uiClickNormal", "Audio/FX/8BIT RETRO Beep Smooth Sine (mono)"},
    {"tdStep", "Audio/FX/Walk 2 Foot 1"},
    {"tdCharacterDeadCollision", "Audio/FX/Ice Footstep 2"},
    {"tdBreackCoin", "Audio/FX/Unique Snow or Ice Footstep 4"},
    {"tdCoin", "Audio/FX/Tie game 3"},
    {"buyCoin", "Audio/FX/Coin 2"},
    {"characterUnlock", "Audio/FX/MUSIC_EFFECT_Bell_Voice_Positive_06_stereo"},
    {"renewBestScore", "Audio/FX/MUSIC_EFFECT_Orchestral_Brass_Positive_09_stereo"},
    {"stageFail", "Audio/FX/MUSIC_EFFECT_Solo_Piano_Negative_03_stereo"},
};
constexpr float StepVolume = 0.5f;
}  // namespace

// Gives the addresses of the fields, so that Create can fill them by index and ClipIndex can
// search them. A new clip needs ClipCount, kClips and this list changed together: a list that is
// too short still compiles and ends in null pointers.
std::array<std::shared_ptr<rt::AudioClip>*, KZSoundFXManager::ClipCount> KZSoundFXManager::Clips() {
    return {&uiClickWarningAudioClip, &uiClickNormalAudioClip,
            &tdStepAudioClip,         &tdCharacterDeadCollisionAudioClip,
            &tdBreackCoinAudioClip,   &tdCoinAudioClip,
            &buyCoinAudioClip,        &characterUnlockAudioClip,
            &renewBestScoreAudioClip, &stageFailAudioClip};
}

std::string_view KZSoundFXManager::ClipName(int index) {
    return index >= 0 && index < ClipCount ? kClips[index].name : "";
}

int KZSoundFXManager::ClipIndex(const rt::AudioClip* clip) const {
    // Must come before the search: a field whose clip did not load is null too and would match.
    if (clip == nullptr) return -1;
    // Clips is non-const because Create writes through its pointers; here they are only read.
    const auto clips = const_cast<KZSoundFXManager*>(this)->Clips();
    for (int i = 0; i < ClipCount; ++i)
        if (clips[static_cast<size_t>(i)]->get() == clip) return i;
    return -1;
}

void KZSoundFXManager::Create() {
    audioSource = GetNode()->GetComponent<rt::EffectPlayer>();
    if (audioSource == nullptr)
        rt::Log::Error(GetNode()->Path() +
                       ": KZSoundFXManager needs an EffectPlayer on its object; effects are silent");
    // A clip that is missing leaves its field empty (the resources say which file).
    if (rt::SceneLoader* loader = rt::SceneLoader::Current()) {
        const auto clips = Clips();
        for (int i = 0; i < ClipCount; ++i)
            *clips[static_cast<size_t>(i)] = rt::AudioClip::Load(loader->GetResources(), kClips[i].resource);
    }
    if (KZDataManager* data = KZDataManager::Instance()) isMute = data->GetSoundFXMute();
}

void KZSoundFXManager::SetMute(bool _isMute) {
    isMute = _isMute;
    if (isMute && audioSource != nullptr) audioSource->StopAll();
}

void KZSoundFXManager::PlaySoundFX(rt::AudioClip* clip, float volume) {
    if (isMute || audioSource == nullptr || clip == nullptr) return;
    audioSource->PlayOneShot(clip, volume);
    const int index = ClipIndex(clip);
    // A clip that is in none of the fields has index -1: it plays but is not counted.
    if (index >= 0) ++playedCounts[static_cast<size_t>(index)];
}

void KZSoundFXManager::PlaySoundUIClickWarning() {
    PlaySoundFX(uiClickWarningAudioClip, 1.0f);
}
void KZSoundFXManager::PlaySoundUIClickNormal() {
    PlaySoundFX(uiClickNormalAudioClip, 1.0f);
}
void KZSoundFXManager::PlaySoundTDStep() {
    PlaySoundFX(tdStepAudioClip, StepVolume);
}
void KZSoundFXManager::PlaySoundTDCharacterDeadCollision() {
    PlaySoundFX(tdCharacterDeadCollisionAudioClip, 1.0f);
}
void KZSoundFXManager::PlaySoundTDBreackCoin() {
    PlaySoundFX(tdBreackCoinAudioClip, 1.0f);
}
void KZSoundFXManager::PlaySoundTDCoin() {
    PlaySoundFX(tdCoinAudioClip, 1.0f);
}
void KZSoundFXManager::PlaySoundBuyCoin() {
    PlaySoundFX(buyCoinAudioClip, 1.0f);
}
void KZSoundFXManager::PlaySoundCharacterUnlock() {
    PlaySoundFX(characterUnlockAudioClip, 1.0f);
}
void KZSoundFXManager::PlaySoundRenewBestScore() {
    PlaySoundFX(renewBestScoreAudioClip, 1.0f);
}
// Shares the best-score clip, so a cleared stage is counted under "renewBestScore"; this is why
// eleven play methods need only ten clips.
void KZSoundFXManager::PlaySoundStageClear() {
    PlaySoundFX(renewBestScoreAudioClip, 1.0f);
}
void KZSoundFXManager::PlaySoundStageFail() {
    PlaySoundFX(stageFailAudioClip, 1.0f);
}
