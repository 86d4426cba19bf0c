/*
 * Adds two read-only getters that look up the manager instance at each query, so they can be
 * registered before the managers exist.
 */
#include "services/SoundDriverCommands.h"

#include <string>

#include "platform/audio/MusicPlayer.h"
#include "platform/driver/Driver.h"
#include "services/KZBGMManager.h"
#include "services/KZSoundFXManager.h"

void AddSoundDriverCommands(rt::Driver& driver) {
    driver.AddGetter("sounds", [] {
        nlohmann::ordered_json counts = nlohmann::ordered_json::object();
        if (const KZSoundFXManager* sfx = KZSoundFXManager::Instance())
            for (int i = 0; i < KZSoundFXManager::ClipCount; ++i)
                counts[std::string(KZSoundFXManager::ClipName(i))] =
                    sfx->PlayedCounts()[static_cast<size_t>(i)];
        // Without a manager this is an empty object, not ten zeros.
        return counts;
    });
    driver.AddGetter("music", [] {
        const KZBGMManager* bgm = KZBGMManager::Instance();
        if (bgm == nullptr || bgm->audioSource == nullptr) return nlohmann::ordered_json("Stopped");
        if (bgm->audioSource->IsPlaying()) return nlohmann::ordered_json("Playing");
        // Tested before the pause state, so music that was paused by muting reports "Muted", not
        // "Paused".
        if (bgm->isMute) return nlohmann::ordered_json("Muted");
        return nlohmann::ordered_json(bgm->audioSource->IsPaused() ? "Paused" : "Stopped");
    });
}
