#pragma once
// 16-bit PCM WAV files: what the sound generator writes and what the tests read back.
#include <filesystem>
#include <string>
#include <vector>

namespace soundgen {

struct WavFile {
    int sampleRate = 44100;
    int channels = 1;
    // Interleaved samples in -1..1.
    std::vector<float> samples;

    int FrameCount() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
    double LengthSeconds() const {
        return sampleRate > 0 ? static_cast<double>(FrameCount()) / sampleRate : 0.0;
    }

    // False with the reason in `why`.
    bool Write(const std::filesystem::path& file, std::string& why) const;
    // Reads a PCM WAV of 8 or 16 bits (SDL's disk driver writes raw samples, see ReadRaw16).
    static bool Read(const std::filesystem::path& file, WavFile& out, std::string& why);
    // Signed 16-bit little-endian interleaved samples with no header.
    static bool ReadRaw16(const std::filesystem::path& file, int sampleRate, int channels, WavFile& out,
                          std::string& why);
};

}  // namespace soundgen
