/*
 * Plays one clip at a time on the mixer's single music stream, with a state that also advances
 * when there is no device to sound on. Play takes the stream over from whichever player had it and
 * records itself as owner. Pause, Stop and SetVolume touch the stream only while OwnsChannel
 * holds, so a player that lost it can't disturb its successor.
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

// Scales 0..1 to the mixer's 0..128: 0.8 gives 102.4, rounded to 102, and anything above 1 gives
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
    if (liveMusicPlayer == this) liveMusicPlayer = nullptr;
}

// The mixer's music stream belongs to the player that started it last; its owner is kept in the
// music channel's slot (the channel itself stays reserved, so effects never take it).
bool MusicPlayer::OwnsChannel() const {
    // The flag alone isn't enough: it stays true when another player takes the stream or the
    // device closes.
    return onDevice_ && AudioDevice::IsOpen() &&
           AudioDevice::ChannelOwner(AudioDevice::kMusicChannel) == this;
}

void MusicPlayer::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    const bool wasPlaying = state_ != State::Stopped;
    // Must come before the assignment, which may free the old clip and the music still streaming
    // from it.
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
    auto clip = AudioClip::Load(resources, clipPath, /*stream=*/true);
    // A failed load leaves the current clip in place, still playing if it was.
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
    if (state_ == State::Paused && OwnsChannel() && Mix_PausedMusic()) {
        Mix_ResumeMusic();
        state_ = State::Playing;
        return;
    }
    // A pause that can't be resumed, such as one from before the device closed, also lands here
    // and starts the clip from its beginning. The state is set before the device is tried, so a
    // silent player counts as playing.
    state_ = State::Playing;
    onDevice_ = false;
    Mix_Music* music = clip_->Music();
    if (!music) {
        AudioDevice::NoteSilent();
        return;
    }
    Mix_VolumeMusic(MixerVolume(volume));
    if (Mix_PlayMusic(music, loop ? -1 : 1) < 0) {
        Log::Warning(std::string("audio: the music \"") + clip_->Name() + "\" did not start (" +
                     Mix_GetError() + ")");
        return;
    }
    AudioDevice::SetChannelOwner(channel, this);
    onDevice_ = true;
}

void MusicPlayer::Pause() {
    if (state_ != State::Playing) return;
    if (OwnsChannel()) Mix_PauseMusic();
    state_ = State::Paused;
}

void MusicPlayer::Stop() {
    if (OwnsChannel()) {
        Mix_HaltMusic();
        AudioDevice::SetChannelOwner(AudioDevice::kMusicChannel, nullptr);
    }
    onDevice_ = false;
    state_ = State::Stopped;
}

void MusicPlayer::SetVolume(float newVolume) {
    // NaN is tested apart because clamp would let it through. The value is kept without ownership
    // too, and the next start applies it.
    volume = std::isnan(newVolume) ? 0.0f : std::clamp(newVolume, 0.0f, 1.0f);
    if (OwnsChannel()) Mix_VolumeMusic(MixerVolume(volume));
}

bool MusicPlayer::IsPlaying() const {
    if (state_ != State::Playing) return false;
    // A clip played once ends by itself on the device.
    if (onDevice_ && AudioDevice::IsOpen()) {
        // The state stays Playing after a clip has run out; this false is what lets Play start it
        // again.
        if (!OwnsChannel() || !Mix_PlayingMusic()) return false;
    }
    return true;
}

}  // namespace rt
