/*
 * Ties the type and field names used in scene files to the two audio components and their members,
 * so a renamed string here no longer matches existing scenes.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/EffectPlayer.h"
#include "platform/audio/MusicPlayer.h"
#include "platform/scene/TypeRegistry.h"

namespace rt {

void RegisterAudioTypes(TypeRegistry& registry) {
    registry.Register<MusicPlayer>("MusicPlayer")
        .Field("loop", &MusicPlayer::loop)
        .Field("volume", &MusicPlayer::volume)
        .Field("clipPath", &MusicPlayer::clipPath);
    registry.Register<EffectPlayer>("EffectPlayer").Field("volume", &EffectPlayer::volume);
}

}  // namespace rt
