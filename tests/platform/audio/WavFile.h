/*
 * Builds a 440 Hz tone in memory and writes it behind a 44-byte header, so tests need no sound
 * files of their own.
 */
#pragma once
// Writes a short 16-bit mono sine tone as a WAV file, for the audio tests.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace rt::test {

inline void WriteToneWav(const std::string& file, double seconds, int sampleRate = 22050) {
    // The fraction is cut off: 0.1 s at 22050 Hz gives 2205 frames, or 4410 data bytes.
    const auto frames = static_cast<uint32_t>(seconds * sampleRate);
    std::vector<int16_t> samples(frames);
    for (uint32_t i = 0; i < frames; ++i)
        samples[i] = static_cast<int16_t>(8000.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * i / sampleRate));
    const uint32_t dataBytes = frames * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // RIFF sizes leave out their own eight-byte chunk header: 44 - 8 = 36, plus the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(sampleRate));
    // Bytes per second: two for each mono frame.
    u32(static_cast<uint32_t>(sampleRate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

}  // namespace rt::test
