/*
 * Plays one clip on the mixer's music channel and keeps its own play state beside the mixer's.
 * Play() claims the channel; the other methods touch the mixer only while OwnsChannel() holds, so
 * the state still moves when there is no device. SetClip() and the destructor both go through
 * Stop() before the clip is let go.
 */
#include "platform/audio/MusicPlayer.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"

namespace rt {
namespace {
MusicPlayer* liveMusicPlayer = nullptr;

// Rounds to the mixer's scale, where MIX_MAX_VOLUME is 128: 0.5 gives 64, and 2.0 is capped to
// 128.
int MixerVolume(float volume) {
    if (!(volume > 0.0f)) return 0;  // NaN too
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

MusicPlayer::MusicPlayer() {
    if (liveMusicPlayer)
        Log::Warning("audio: a second music player was made; both play on the one music channel");
    liveMusicPlayer = this;
}

MusicPlayer::~MusicPlayer() {
    Stop();
    // An older player going away must not clear the entry of a newer one.
    if (liveMusicPlayer == this) liveMusicPlayer = nullptr;
}

// onDevice_ says this player started the channel; the owner check notices when another player has
// taken it since.
bool MusicPlayer::OwnsChannel() const {
    return onDevice_ && AudioDevice::IsOpen() &&
           AudioDevice::ChannelOwner(AudioDevice::kMusicChannel) == this;
}

void MusicPlayer::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    const bool wasPlaying = state_ != State::Stopped;
    // Halts the channel while clip_ still holds the old clip, since the assignment below may drop
    // its last reference.
    Stop();
    clip_ = std::move(clip);
    noClipWarned_ = false;
    if (wasPlaying) Log::Info("audio: the music clip changed; the music stops until Play()");
}

bool MusicPlayer::LoadClip(const Resources& resources) {
    if (clipPath.empty()) {
        Log::Error("audio: the music player on \"" + (GetNode() ? GetNode()->Path() : std::string("?")) +
                   "\" has no clipPath to load");
        return false;
    }
    auto clip = AudioClip::Load(resources, clipPath);
    if (!clip) return false;
    SetClip(std::move(clip));
    return true;
}

void MusicPlayer::Play() {
    if (!clip_) {
        if (!noClipWarned_) {
            noClipWarned_ = true;
            Log::Warning("audio: the music player on \"" +
                         (GetNode() ? GetNode()->Path() : std::string("?")) + "\" has no clip to play");
        }
        return;
    }
    if (IsPlaying()) return;
    const int channel = AudioDevice::kMusicChannel;
    // A player paused without a device fails this test and takes the full start below, which sets
    // Playing again.
    if (state_ == State::Paused && OwnsChannel() && Mix_Paused(channel)) {
        Mix_Resume(channel);
        state_ = State::Playing;
        return;
    }
    state_ = State::Playing;
    // Stays false until the mixer accepts the clip, so after an early return IsPlaying() answers
    // from state_ alone.
    onDevice_ = false;
    Mix_Chunk* chunk = clip_->Chunk();
    if (!chunk) {
        AudioDevice::NoteSilent();
        return;
    }
    Mix_Volume(channel, MixerVolume(volume));
    // The mixer takes the number of extra repeats: -1 repeats without end, 0 plays once.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Warning(std::string("audio: the music \"") + clip_->Name() + "\" did not start (" +
                     Mix_GetError() + ")");
        return;
    }
    AudioDevice::SetChannelOwner(channel, this);
    onDevice_ = true;
}

void MusicPlayer::Pause() {
    if (state_ != State::Playing) return;
    if (OwnsChannel()) Mix_Pause(AudioDevice::kMusicChannel);
    state_ = State::Paused;
}

void MusicPlayer::Stop() {
    if (OwnsChannel()) {
        Mix_HaltChannel(AudioDevice::kMusicChannel);
        AudioDevice::SetChannelOwner(AudioDevice::kMusicChannel, nullptr);
    }
    onDevice_ = false;
    state_ = State::Stopped;
}

void MusicPlayer::SetVolume(float newVolume) {
    // std::clamp would let NaN through, so it is caught first.
    volume = std::isnan(newVolume) ? 0.0f : std::clamp(newVolume, 0.0f, 1.0f);
    if (OwnsChannel()) Mix_Volume(AudioDevice::kMusicChannel, MixerVolume(volume));
}

bool MusicPlayer::IsPlaying() const {
    if (state_ != State::Playing) return false;
    // A clip played once ends by itself on the device.
    if (onDevice_ && AudioDevice::IsOpen()) {
        // state_ stays Playing after a clip ends, so this check is what lets Play() start it
        // again.
        if (!OwnsChannel() || !Mix_Playing(AudioDevice::kMusicChannel)) return false;
    }
    return true;
}

}  // namespace rt
