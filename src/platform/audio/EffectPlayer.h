#pragma once
// Sound effects: one-shot clips mixed over each other on the effect channels, each at its own
// volume. When every effect channel is busy, the oldest sound gives way to the new one.
//
// Without an audio device it is a silent stand-in: one-shots are counted (OneShotsPlayed,
// LastVolume) but nothing sounds and PlayingCount() is 0.
#include <cstdint>

#include "platform/scene/Component.h"

namespace rt {

class AudioClip;

class EffectPlayer : public Component {
public:
    ~EffectPlayer() override;

    // Scene-set field: this player's volume, 0..1; each one-shot's volume is scaled by it.
    float volume = 1.0f;

    // Plays the clip once at `volumeScale` (0..1) times `volume`. A null clip (one that did not
    // load) plays nothing; that is said once per player.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
    void PlayOneShot(AudioClip& clip, float volumeScale = 1.0f) { PlayOneShot(&clip, volumeScale); }
    // Cuts every sound this player started.
    void StopAll();

    // Sounds of this player still sounding on the device.
    int PlayingCount() const;
    // One-shots asked for with a clip (sounding or not), and the last one's clip and volume
    // (the clip only to compare with; it may have been freed since).
    int64_t OneShotsPlayed() const { return oneShotsPlayed_; }
    const AudioClip* LastClip() const { return lastClip_; }
    float LastVolume() const { return lastVolume_; }

    std::string_view TypeName() const override { return "EffectPlayer"; }

private:
    int64_t oneShotsPlayed_ = 0;
    const AudioClip* lastClip_ = nullptr;
    float lastVolume_ = 0.0f;
    bool nullClipWarned_ = false;
};

}  // namespace rt
