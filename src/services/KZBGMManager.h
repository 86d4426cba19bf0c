#pragma once
// The background music: the music player of the same object (its clip and looping are set in
// the scene), switched on and off by the player and paused while the game is away (window in
// the background, a full-screen ad). Switched off, nothing ever starts it.
#include "platform/core/Singleton.h"
#include "platform/scene/Behaviour.h"

namespace rt {
class MusicPlayer;
}  // namespace rt

class KZBGMManager : public rt::Behaviour, public rt::Singleton<KZBGMManager> {
public:
    rt::MusicPlayer* audioSource = nullptr;
    bool isMute = false;

    void Create();
    void SetMute(bool _isMute);
    // Starts or resumes the music unless it is switched off.
    void Play();
    void Pause();
};
