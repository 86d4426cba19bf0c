/*
 * Recognises a sound file by its first bytes, then makes the mixer's decoded chunk or streamed
 * music handle for it. Chunk and Music reuse a handle only while its stored generation equals the
 * device's; otherwise they load it again from the kept path. A failure is remembered with the same
 * generation, so a bad file isn't read again on every request. Without an open device, Load
 * succeeds on the header check alone and the rest waits for the first request.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"
#include "platform/resources/Resources.h"

namespace rt {
namespace {
std::string Shown(const std::filesystem::path& file) {
    return "\"" + Resources::Printable(file.string()) + "\"";
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file, bool stream) {
    RegularFile in;
    std::string why;
    if (!in.Open(file.string(), FileAccess::Read, why)) {
        Log::Error("audio: cannot open the sound file " + Shown(file) + ": " + why);
        return nullptr;
    }
    char head[12] = {};
    const long got = in.Read(head, sizeof head, why);
    // Bytes 4 to 7 of a WAV header hold a size that differs per file, so the comparison skips
    // them.
    const bool wav = got == 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0;
    const bool ogg = got >= 4 && std::memcmp(head, "OggS", 4) == 0;
    if (!wav && !ogg) {
        Log::Error("audio: " + Shown(file) + " is not a WAV or OGG sound file");
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->file_ = file;
    clip->name_ = file.stem().string();
    // With the device open a streamed clip is opened here too, so a file the mixer rejects gives
    // null at load, not at the first play.
    if (AudioDevice::IsOpen() && !(stream ? clip->OpenMusic() : clip->Decode())) return nullptr;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const Resources& resources, std::string_view resourcePath,
                                           bool stream) {
    const std::filesystem::path file = resources.ResolvePath(resourcePath, Resources::kAudioExtensions);
    if (file.empty()) {
        // A refused path has been logged by the resources already; a missing one is said here.
        if (Resources::IsValidPath(resourcePath))
            Log::Error("audio: no sound \"" + Resources::Printable(resourcePath) +
                       "\" (.ogg or .wav) in the assets");
        return nullptr;
    }
    return Load(file, stream);
}

AudioClip::~AudioClip() {
    // The mixer stops any channel (or the music stream) still playing it first.
    if (chunk_) Mix_FreeChunk(chunk_);
    if (music_) Mix_FreeMusic(music_);
}

bool AudioClip::Decode() {
    if (chunk_) {
        Mix_FreeChunk(chunk_);
        chunk_ = nullptr;
    }
    // Stored before the attempt, so that a failure also counts for this opening and Chunk doesn't
    // retry until the device has been reopened.
    generation_ = AudioDevice::Generation();
    chunk_ = Mix_LoadWAV(file_.string().c_str());
    if (!chunk_) {
        if (!decodeFailed_)
            Log::Error("audio: the sound file " + Shown(file_) + " does not decode (" + Mix_GetError() + ")");
        decodeFailed_ = true;
        return false;
    }
    decodeFailed_ = false;
    return true;
}

// The clip keeps ownership of the chunk. After a reopening the next call frees the old one, so
// fetch the pointer for each use and don't store it.
Mix_Chunk* AudioClip::Chunk() {
    if (!AudioDevice::IsOpen()) return nullptr;
    if (chunk_ && generation_ == AudioDevice::Generation()) return chunk_;
    // Decoded for an earlier opening of the device (its format may differ), or never.
    if (decodeFailed_ && generation_ == AudioDevice::Generation()) return nullptr;
    return Decode() ? chunk_ : nullptr;
}

// Has its own generation and failure flag, so a clip can hold both forms and a failure in one
// doesn't block the other.
bool AudioClip::OpenMusic() {
    if (music_) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    musicGeneration_ = AudioDevice::Generation();
    music_ = Mix_LoadMUS(file_.string().c_str());
    if (!music_) {
        if (!musicFailed_)
            Log::Error("audio: the sound file " + Shown(file_) + " does not open as music (" +
                       Mix_GetError() + ")");
        musicFailed_ = true;
        return false;
    }
    musicFailed_ = false;
    return true;
}

Mix_Music* AudioClip::Music() {
    if (!AudioDevice::IsOpen()) return nullptr;
    if (music_ && musicGeneration_ == AudioDevice::Generation()) return music_;
    if (musicFailed_ && musicGeneration_ == AudioDevice::Generation()) return nullptr;
    return OpenMusic() ? music_ : nullptr;
}

double AudioClip::LengthSeconds() const {
    // A clip opened only as music has no chunk, so its length is 0 too.
    if (!chunk_ || !AudioDevice::IsOpen() || generation_ != AudioDevice::Generation()) return 0.0;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) return 0.0;
    const int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    if (bytesPerSample <= 0) return 0.0;
    // At 44100 Hz, stereo, 16 bits, a second takes 44100 * 2 * 2 = 176400 bytes, so a chunk of
    // 352800 bytes lasts 2.0 s.
    return static_cast<double>(chunk_->alen) / (static_cast<double>(frequency) * channels * bytesPerSample);
}

}  // namespace rt
