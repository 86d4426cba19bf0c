#pragma once
// Draws voices into sample buffers and measures the result.
#include <cstddef>
#include <vector>

#include "soundgen/SoundDescription.h"

namespace soundgen {

class Synth {
public:
    // Adds the voice into `buffer` (interleaved, `channels` 1 or 2). With `wrap` the buffer is a
    // loop: what runs past its end goes on from its start, so the loop has no seam.
    static void Render(const Voice& voice, std::vector<float>& buffer, int channels, int sampleRate,
                       bool wrap);

    // The largest absolute sample.
    static float Peak(const std::vector<float>& samples);
    // RMS of the whole buffer.
    static float Rms(const std::vector<float>& samples);
    // RMS of the loudest window of `windowSeconds` (hop of a quarter window), all channels.
    static float LoudestWindowRms(const std::vector<float>& samples, int channels, int sampleRate,
                                  double windowSeconds = 0.1);

    static float DbToGain(float db);
    static float GainToDb(float gain);
};

}  // namespace soundgen
