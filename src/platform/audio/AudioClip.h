#pragma once
// A sound loaded from a WAV or OGG file, shared by whoever plays it.
//
// As an effect (Chunk) the whole sound is decoded into the device's format, the first time it is
// asked for. As music (Music) it is streamed from its file while it plays: a song of a minute
// would take some 11 MB decoded. The file is always checked at load: it must open and start like
// a WAV ("RIFF....WAVE") or an OGG ("OggS") file, so a missing or wrong file is reported the same
// way with or without a device; with the device open, a clip loaded for effects is decoded then.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace rt {

class Resources;

class AudioClip {
public:
    // Null, with the file and the reason logged, when the file is missing, unreadable, not WAV or
    // OGG, or does not decode.
    // `stream`: a music clip, opened for streaming when first played instead of decoded.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file, bool stream = false);
    // A clip by resource path ("Audio/FX/Coin 2"), looked up with the audio extensions.
    static std::shared_ptr<AudioClip> Load(const Resources& resources, std::string_view resourcePath,
                                           bool stream = false);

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
    // The sound opened for streaming on the mixer's music stream, opening it now if needed; null
    // without a device or when the file does not open as music (logged once).
    Mix_Music* Music();

private:
    AudioClip() = default;
    bool Decode();
    bool OpenMusic();

    std::filesystem::path file_;
    std::string name_;
    Mix_Chunk* chunk_ = nullptr;
    Mix_Music* music_ = nullptr;
    int generation_ = -1;
    int musicGeneration_ = -1;
    bool decodeFailed_ = false;
    bool musicFailed_ = false;
};

}  // namespace rt
