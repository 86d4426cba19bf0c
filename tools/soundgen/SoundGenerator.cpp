/*
 * Turns sound descriptions into WAV clips plus a stamp that lists them. Run loads all descriptions
 * first, then takes each effect and any music through the same path: render into a float buffer,
 * scale that buffer to its loudness target, measure it again, and write it to disk. RenderEffect
 * mixes voices into a mono buffer that is long enough for the last release, while RenderMusic lays
 * notes onto a stereo loop of fixed length. Both seed the shared random source before drawing, so
 * the order in which voices are rendered decides which noise each one gets.
 */
#include "soundgen/SoundGenerator.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

#include "common/GeneratorRun.h"
#include "platform/core/Random.h"
#include "soundgen/Synth.h"
#include "soundgen/WavFile.h"

namespace soundgen {

namespace fs = std::filesystem;

namespace {
// Silence kept after an effect's last voice has died away.
constexpr double kEffectTailSeconds = 0.02;

// Scales to the loudness target, lowered where the peak ceiling would be passed.
void Normalise(std::vector<float>& samples, float loudness, const Loudness& target) {
    // The smaller of the two gains wins, so loudness gives way to the ceiling. With targets of -15
    // and -1 dB, a clip at loudness 0.1 and peak 0.6 could take 1.78 for loudness but only 1.49
    // for the peak, so it is scaled by 1.49. A silent clip returns unchanged, which also avoids
    // dividing by zero.
    const float peak = Synth::Peak(samples);
    if (peak <= 0.0f || loudness <= 0.0f) return;
    const float gain =
        std::min(Synth::DbToGain(target.rmsDb) / loudness, Synth::DbToGain(target.peakDb) / peak);
    for (float& s : samples)
        s *= gain;
}

// The same noise every build: each clip seeds the game's random source from its own path.
void SeedFor(const std::string& path) {
    // Seeding by path rather than once per run means adding or reordering other clips does not
    // change this clip's noise.
    rt::Random::Seed(std::hash<std::string>{}(path));
}
}  // namespace

std::vector<float> SoundGenerator::RenderEffect(const Effect& effect, int sampleRate,
                                                const Loudness& target) {
    // The latest end among the voices sets the length, whatever their order in the list. A single
    // voice that starts at 0.1 s, holds 0.1 s and releases over 0.05 s gives about 0.27 s with the
    // tail. With no voices the result is just the silent tail.
    double end = 0.0;
    for (const Voice& voice : effect.voices)
        end = std::max(end, static_cast<double>(voice.EndSeconds()));
    std::vector<float> samples(static_cast<size_t>((end + kEffectTailSeconds) * sampleRate), 0.0f);
    SeedFor(effect.path);
    // Each voice is added onto the ones before it, so levels may pass 1 here; the scaling below
    // brings the sum back under the ceiling.
    for (const Voice& voice : effect.voices)
        Synth::Render(voice, samples, 1, sampleRate, false);
    Normalise(samples, Synth::LoudestWindowRms(samples, 1, sampleRate), target);
    return samples;
}

std::vector<float> SoundGenerator::RenderMusic(const Music& music, int sampleRate) {
    // The length comes from the bars alone, not from the notes: 32 bars of 4 beats at 120 bpm make
    // 64 s, or 2822400 frames at 44100 Hz. Releases that run past it wrap to the start.
    const size_t frames = static_cast<size_t>(std::llround(music.LengthSeconds() * sampleRate));
    std::vector<float> samples(frames * 2, 0.0f);
    SeedFor(music.path);
    const double beatSeconds = 60.0 / music.bpm;
    const int totalBeats = music.bars * music.beatsPerBar;
    for (const Track& track : music.tracks) {
        // For 128 beats and half-beat steps this is 256 steps. The pattern is indexed modulo its
        // own size, so a track needs at least one token and a positive step.
        const int steps = static_cast<int>(std::lround(totalBeats / track.stepBeats));
        const int patternSteps = static_cast<int>(track.tokens.size());
        const double stepSeconds = track.stepBeats * beatSeconds;
        for (int step = 0; step < steps; ++step) {
            const std::string& token = track.tokens[static_cast<size_t>(step % patternSteps)];
            // A "_" that belongs to a note was already counted by the look-ahead below, so here it
            // only has to be passed over. After a rest it stays silent.
            if (token == "-" || token == "_") continue;
            int length = 1;
            // The look-ahead follows the pattern across its repeat but stops at the song's end.
            // For "C4 _ _ -" at 120 bpm with half-beat steps, length is 3, which is 0.75 s, and a
            // gate of 0.85 holds the note for 0.6375 s.
            while (step + length < steps &&
                   track.tokens[static_cast<size_t>((step + length) % patternSteps)] == "_")
                ++length;
            Voice voice = track.voice;
            // Start times are computed from the step index instead of being summed, so rounding
            // errors do not build up over a long song.
            voice.startSeconds = static_cast<float>(step * stepSeconds);
            voice.holdSeconds = static_cast<float>(length * stepSeconds * track.gate);
            if (token == "x") {
                Synth::Render(voice, samples, 2, sampleRate, true);
                continue;
            }
            // Every note of a chord is a full render at the same time and gain, so chords come out
            // louder than single notes. Setting both pitches to the same value also switches off
            // any glide the track's voice has; "x" keeps it.
            std::istringstream notes(token);
            for (std::string note; std::getline(notes, note, '+');) {
                voice.fromHz = voice.toHz = SoundDescription::NoteHz(note);
                Synth::Render(voice, samples, 2, sampleRate, true);
            }
        }
    }
    // Music is judged by the RMS of the whole loop, so a quiet passage lowers the measured
    // loudness; effects use their loudest window.
    Normalise(samples, Synth::Rms(samples), music.target);
    return samples;
}

bool SoundGenerator::Run(const Options& options, std::string& why, std::vector<Clip>* written) {
    std::error_code error;
    // Removing the old stamp before anything else means an early return leaves none behind to
    // suggest that the outputs are current.
    if (!options.stampFile.empty()) fs::remove(options.stampFile, error);
    std::vector<SoundDescription> descriptions;
    try {
        for (const fs::path& file : options.descriptions)
            descriptions.push_back(SoundDescription::ReadFile(file));
    } catch (const DescriptionError& e) {
        why = e.what();
        return false;
    }

    std::string stamp;
    // Takes the samples by value so callers can move them in; the loudness has to be measured
    // before that move. The stamp line and the clip entry are added only after the file has been
    // written.
    auto write = [&](const std::string& path, WavFile wav, float loudness) {
        const fs::path target = options.outputFolder / (path + ".wav");
        fs::create_directories(target.parent_path(), error);
        if (error) {
            why = "cannot make folder \"" + target.parent_path().string() + "\": " + error.message();
            return false;
        }
        if (!wav.Write(target, why)) return false;
        Clip clip{path, wav.LengthSeconds(), Synth::GainToDb(Synth::Peak(wav.samples)),
                  Synth::GainToDb(loudness)};
        std::ostringstream line;
        line.precision(3);
        line << std::fixed << clip.path << " | " << clip.seconds << " s | peak " << clip.peakDb
             << " dBFS | rms " << clip.rmsDb << " dBFS\n";
        stamp += line.str();
        if (written) written->push_back(clip);
        return true;
    };

    for (const SoundDescription& description : descriptions) {
        for (const Effect& effect : description.effects) {
            WavFile wav;
            wav.sampleRate = description.sampleRate;
            wav.channels = 1;
            wav.samples = RenderEffect(effect, description.sampleRate, description.effectTarget);
            // Measured again after scaling, because the peak ceiling may have kept the clip below
            // its loudness target.
            const float loudness = Synth::LoudestWindowRms(wav.samples, 1, wav.sampleRate);
            if (!write(effect.path, std::move(wav), loudness)) return false;
        }
        if (description.hasMusic) {
            WavFile wav;
            wav.sampleRate = description.sampleRate;
            wav.channels = 2;
            wav.samples = RenderMusic(description.music, description.sampleRate);
            const float loudness = Synth::Rms(wav.samples);
            if (!write(description.music.path, std::move(wav), loudness)) return false;
        }
    }

    // Reached only when every clip has been written. Clips written before a failure stay in the
    // output folder, but without a stamp.
    return generator::WriteStamp(options.stampFile, stamp, why);
}

}  // namespace soundgen
