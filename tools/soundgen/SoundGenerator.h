#pragma once
// One run of the sound generator: reads every description, synthesises each effect and the
// music, brings them to their loudness targets and writes them as 16-bit WAV under the output
// folder ("Audio/FX/Coin 2" -> OUT/Audio/FX/Coin 2.wav), then the stamp file (one line per clip:
// path, seconds, peak and loudness in dBFS). Like the art generator, every description is read
// before anything is written and the stamp is removed on any failure.
#include <filesystem>
#include <string>
#include <vector>

#include "common/GeneratorRun.h"
#include "soundgen/SoundDescription.h"

namespace soundgen {

class SoundGenerator {
public:
    using Options = generator::Options;
    struct Clip {
        std::string path;
        double seconds = 0.0;
        float peakDb = 0.0f;
        float rmsDb = 0.0f;  // effects: the loudest 100 ms; music: the whole loop
    };

    static bool Run(const Options& options, std::string& why, std::vector<Clip>* written = nullptr);

    // The clips of one description, drawn and normalised (exposed for tests).
    static std::vector<float> RenderEffect(const Effect& effect, int sampleRate, const Loudness& target);
    static std::vector<float> RenderMusic(const Music& music, int sampleRate);
};

}  // namespace soundgen
