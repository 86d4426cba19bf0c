/*
 * Plays one-shot effects on mixer channels that all effect players share, marking each channel it
 * starts with itself as owner. StopAll and PlayingCount go by that mark, so players neither stop
 * nor count each other's sounds. The destructor calls StopAll, which also clears the marks that
 * point to this player.
 */
#include "platform/audio/EffectPlayer.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"

namespace rt {
namespace {
float Unit(float v) {
    return v > 0.0f ? std::min(v, 1.0f) : 0.0f;  // NaN gives 0
}
}  // namespace

EffectPlayer::~EffectPlayer() {
    StopAll();
}

void EffectPlayer::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip) {
        if (!nullClipWarned_) {
            nullClipWarned_ = true;
            Log::Warning("audio: the effect player on \"" +
                         (GetNode() ? GetNode()->Path() : std::string("?")) +
                         "\" was asked to play a clip that did not load; nothing plays");
        }
        return;
    }
    // Both factors are held to 0 to 1, so the product is too: 0.5 * 0.5 = 0.25, or 32 of the
    // mixer's 128.
    const float loudness = Unit(volumeScale) * Unit(volume);
    // Recorded before the device is asked for, so a silent run keeps the same count, clip and
    // volume.
    ++oneShotsPlayed_;
    lastClip_ = clip;
    lastVolume_ = loudness;
    Mix_Chunk* chunk = clip->Chunk();
    if (!chunk) {
        AudioDevice::NoteSilent();
        return;
    }
    // When all 15 effect channels are busy, the one playing longest is cut off for the new sound.
    int channel = Mix_GroupAvailable(AudioDevice::kEffectGroup);
    if (channel < 0) {
        channel = Mix_GroupOldest(AudioDevice::kEffectGroup);
        if (channel < 0) return;
        Mix_HaltChannel(channel);
    }
    // The volume is set before the sound starts, so no part of it plays at the last one's.
    Mix_Volume(channel, static_cast<int>(std::lround(loudness * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(channel, chunk, 0) < 0) {
        Log::Warning("audio: the effect \"" + clip->Name() + "\" did not play (" + Mix_GetError() + ")");
        return;
    }
    AudioDevice::SetChannelOwner(channel, this);
}

void EffectPlayer::StopAll() {
    if (!AudioDevice::IsOpen()) return;
    for (int channel = AudioDevice::kFirstEffectChannel; channel < AudioDevice::kChannelCount; ++channel) {
        if (AudioDevice::ChannelOwner(channel) != this) continue;
        Mix_HaltChannel(channel);
        AudioDevice::SetChannelOwner(channel, nullptr);
    }
}

int EffectPlayer::PlayingCount() const {
    if (!AudioDevice::IsOpen()) return 0;
    int playing = 0;
    // The owner mark stays after a sound ends by itself, so the mixer must also be asked whether
    // the channel still plays.
    for (int channel = AudioDevice::kFirstEffectChannel; channel < AudioDevice::kChannelCount; ++channel)
        if (AudioDevice::ChannelOwner(channel) == this && Mix_Playing(channel)) ++playing;
    return playing;
}

}  // namespace rt
