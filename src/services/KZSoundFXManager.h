#pragma once
// Every sound effect of the game: ten clips loaded at start-up, played once each on the effect
// player of the same object, mixed over whatever is still sounding. Switched off, nothing plays
// and what sounds is cut; switching back on replays nothing.
#include <array>
#include <memory>
#include <string_view>

#include "platform/core/Singleton.h"
#include "platform/scene/Behaviour.h"

namespace rt {
class AudioClip;
class EffectPlayer;
}  // namespace rt

class KZSoundFXManager : public rt::Behaviour, public rt::Singleton<KZSoundFXManager> {
public:
    static constexpr int ClipCount = 10;

    rt::EffectPlayer* audioSource = nullptr;
    bool isMute = false;

    std::shared_ptr<rt::AudioClip> uiClickWarningAudioClip;
    std::shared_ptr<rt::AudioClip> uiClickNormalAudioClip;
    std::shared_ptr<rt::AudioClip> tdStepAudioClip;
    std::shared_ptr<rt::AudioClip> tdCharacterDeadCollisionAudioClip;
    std::shared_ptr<rt::AudioClip> tdBreackCoinAudioClip;
    std::shared_ptr<rt::AudioClip> tdCoinAudioClip;
    std::shared_ptr<rt::AudioClip> buyCoinAudioClip;
    std::shared_ptr<rt::AudioClip> characterUnlockAudioClip;
    std::shared_ptr<rt::AudioClip> renewBestScoreAudioClip;
    std::shared_ptr<rt::AudioClip> stageFailAudioClip;

    void Create();
    void SetMute(bool _isMute);
    // Plays the clip once at the volume unless the effects are off. A clip that did not load
    // (null) plays nothing.
    void PlaySoundFX(rt::AudioClip* clip, float volume);
    void PlaySoundFX(const std::shared_ptr<rt::AudioClip>& clip, float volume) {
        PlaySoundFX(clip.get(), volume);
    }

    void PlaySoundUIClickWarning();
    void PlaySoundUIClickNormal();
    void PlaySoundTDStep();
    void PlaySoundTDCharacterDeadCollision();
    void PlaySoundTDBreackCoin();
    void PlaySoundTDCoin();
    void PlaySoundBuyCoin();
    void PlaySoundCharacterUnlock();
    void PlaySoundRenewBestScore();
    void PlaySoundStageClear();
    void PlaySoundStageFail();

    // Effects that really played (not muted, clip loaded), per clip in the order of the fields
    // above, and their short names ("uiClickNormal", "tdCoin", ...) for the driver and the log.
    const std::array<int, ClipCount>& PlayedCounts() const { return playedCounts; }
    static std::string_view ClipName(int index);
    int ClipIndex(const rt::AudioClip* clip) const;

private:
    std::array<std::shared_ptr<rt::AudioClip>*, ClipCount> Clips();
    std::array<int, ClipCount> playedCounts{};
};
