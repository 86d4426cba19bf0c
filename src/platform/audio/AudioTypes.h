#pragma once
// Registers the audio components for scene files:
//   {"type": "MusicPlayer", "clipPath": "Audio/BGM/Road", "loop": true, "volume": 0.8}
//   {"type": "EffectPlayer", "volume": 1}
namespace rt {

class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace rt
