#pragma once
// The background music: one clip, played looped (or once) on the mixer's music channel, that
// can be paused and resumed where it was.
//
// Without an audio device it is a silent stand-in that keeps its state: IsPlaying() says what a
// player would be doing (a clip played once counts as playing until it is stopped, since
// nothing measures it ending). There is one music channel, so there is one music player.
#include <memory>
#include <string>

#include "platform/scene/Component.h"

namespace rt {

class AudioClip;
class Resources;

class MusicPlayer : public Component {
public:
    MusicPlayer();
    ~MusicPlayer() override;

    // Scene-set fields. `clipPath` is a resource path that LoadClip() loads.
    bool loop = true;
    float volume = 1.0f;  // 0..1; SetVolume changes it while playing
    std::string clipPath;

    void SetClip(std::shared_ptr<AudioClip> clip);
    const AudioClip* Clip() const { return clip_.get(); }
    // Loads `clipPath`; false (logged) when it does not load.
    bool LoadClip(const Resources& resources);

    // Resumes a paused clip, or starts the clip from its beginning; nothing while playing.
    void Play();
    void Pause();
    void Resume() { Play(); }
    void Stop();
    void SetVolume(float volume);

    bool IsPlaying() const;
    bool IsPaused() const { return state_ == State::Paused; }

    std::string_view TypeName() const override { return "MusicPlayer"; }

private:
    enum class State { Stopped, Playing, Paused };
    bool OwnsChannel() const;

    std::shared_ptr<AudioClip> clip_;
    State state_ = State::Stopped;
    bool onDevice_ = false;  // the state above is also the mixer's
    bool noClipWarned_ = false;
};

}  // namespace rt
