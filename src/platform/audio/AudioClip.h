#pragma once
// A sound loaded from a WAV or OGG file, shared by whoever plays it.
//
// With the audio device open the file is decoded at once into the device's format. Without one
// (headless) the file is only checked: it must open and start like a WAV ("RIFF....WAVE") or an
// OGG ("OggS") file, so a missing or wrong file is reported the same way everywhere; it is
// decoded when it is first played after the device opens.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace rt {

class Resources;

class AudioClip {
public:
    // Null, with the file and the reason logged, when the file is missing, unreadable, not WAV or
    // OGG, or does not decode.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file);
    // A clip by resource path ("Audio/FX/Coin 2"), looked up with the audio extensions.
    static std::shared_ptr<AudioClip> Load(const Resources& resources, std::string_view resourcePath);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The file name without folder or extension ("Coin 2").
    const std::string& Name() const { return name_; }
    const std::filesystem::path& File() const { return file_; }
    // Seconds of sound; 0 until the clip has been decoded.
    double LengthSeconds() const;

    // The decoded sound for the open device, decoding it now if needed; null without a device or
    // when decoding fails (logged once).
    Mix_Chunk* Chunk();

private:
    AudioClip() = default;
    bool Decode();

    std::filesystem::path file_;
    std::string name_;
    Mix_Chunk* chunk_ = nullptr;
    int generation_ = -1;
    bool decodeFailed_ = false;
};

}  // namespace rt
