/*
 * Binds the music player on its own node, gives it a clip if it has none yet, and sends its own
 * starts through Play, where the mute flag is checked.
 */
#include "services/KZBGMManager.h"

#include "data/KZDataManager.h"
#include "platform/audio/MusicPlayer.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneLoader.h"

void KZBGMManager::Create() {
    audioSource = GetNode()->GetComponent<rt::MusicPlayer>();
    if (audioSource == nullptr) {
        rt::Log::Error(GetNode()->Path() +
                       ": KZBGMManager needs a MusicPlayer on its object; there is no music");
    } else if (audioSource->Clip() == nullptr) {
        if (rt::SceneLoader* loader = rt::SceneLoader::Current())
            audioSource->LoadClip(loader->GetResources());
    }
    // The saved mute choice must be read before the Play below, or muted music would start at
    // launch.
    if (KZDataManager* data = KZDataManager::Instance()) isMute = data->GetBGMMute();
    Play();
}

void KZBGMManager::SetMute(bool _isMute) {
    isMute = _isMute;
    if (isMute)
        Pause();
    else
        Play();
}

void KZBGMManager::Play() {
    if (!isMute && audioSource != nullptr) audioSource->Play();
}

void KZBGMManager::Pause() {
    if (audioSource != nullptr) audioSource->Pause();
}
