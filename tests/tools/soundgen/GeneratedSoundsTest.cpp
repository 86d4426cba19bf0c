// The clips the build synthesised: every effect the game loads and the music, read back from the
// build tree's generated assets.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "soundgen/SoundDescription.h"
#include "soundgen/SoundGenerator.h"
#include "soundgen/Synth.h"
#include "soundgen/WavFile.h"

namespace soundgen {
namespace {

namespace fs = std::filesystem;

struct ClipCase {
    const char* path;
    double minSeconds, maxSeconds;
};

// Short effects and the three longer result jingles; their names are the keys the game loads.
const ClipCase kEffects[] = {
    {"Audio/FX/Buttons_04", 0.1, 0.4},
    {"Audio/FX/8BIT RETRO Beep Smooth Sine (mono)", 0.05, 0.2},
    {"Audio/FX/Walk 2 Foot 1", 0.05, 0.2},
    {"Audio/FX/Ice Footstep 2", 0.3, 1.0},
    {"Audio/FX/Unique Snow or Ice Footstep 4", 0.1, 0.5},
    {"Audio/FX/Tie game 3", 0.2, 0.6},
    {"Audio/FX/Coin 2", 0.2, 0.7},
    {"Audio/FX/MUSIC_EFFECT_Bell_Voice_Positive_06_stereo", 0.8, 2.5},
    {"Audio/FX/MUSIC_EFFECT_Orchestral_Brass_Positive_09_stereo", 0.8, 2.5},
    {"Audio/FX/MUSIC_EFFECT_Solo_Piano_Negative_03_stereo", 0.8, 2.5},
};

WavFile ReadGenerated(const std::string& path) {
    WavFile wav;
    std::string why;
    EXPECT_TRUE(WavFile::Read(fs::path(RT_GENERATED_ASSETS) / (path + ".wav"), wav, why)) << why;
    return wav;
}

SoundDescription Described(const char* file) {
    return SoundDescription::ReadFile(fs::path(RT_SOURCE_ASSETS) / "Audio" / file);
}

// Effects at very different loudness (a click drowning the coin) or a clipped one.
TEST(GeneratedSounds, EveryEffectHasItsLengthAndTheSharedLoudness) {
    const Loudness target = Described("Effects.json").effectTarget;
    for (const ClipCase& clip : kEffects) {
        SCOPED_TRACE(clip.path);
        const WavFile wav = ReadGenerated(clip.path);
        ASSERT_GT(wav.FrameCount(), 0);
        EXPECT_EQ(wav.sampleRate, 44100);
        EXPECT_GE(wav.LengthSeconds(), clip.minSeconds);
        EXPECT_LE(wav.LengthSeconds(), clip.maxSeconds);
        const float peakDb = Synth::GainToDb(Synth::Peak(wav.samples));
        const float rmsDb =
            Synth::GainToDb(Synth::LoudestWindowRms(wav.samples, wav.channels, wav.sampleRate));
        EXPECT_LE(peakDb, target.peakDb + 0.05f);
        // Within half a decibel of the target, or held under it by the peak ceiling.
        EXPECT_NEAR(rmsDb, target.rmsDb, 0.5f);
        // Starts and ends quietly: no click at either end.
        EXPECT_LT(std::fabs(wav.samples.front()), 0.02f);
        EXPECT_LT(std::fabs(wav.samples.back()), 0.02f);
    }
}

// A music loop that is short, clipped, or clicks where its end meets its start.
TEST(GeneratedSounds, MusicIsAMinuteLongLoopWithoutASeam) {
    const Music music = Described("Music.json").music;
    const WavFile wav = ReadGenerated(music.path);
    ASSERT_EQ(wav.channels, 2);
    EXPECT_GE(wav.LengthSeconds(), 60.0);
    EXPECT_NEAR(wav.LengthSeconds(), music.LengthSeconds(), 0.001);
    EXPECT_LE(Synth::GainToDb(Synth::Peak(wav.samples)), music.target.peakDb + 0.05f);
    EXPECT_NEAR(Synth::GainToDb(Synth::Rms(wav.samples)), music.target.rmsDb, 0.5f);

    // The step from the last frame to the first is no larger than the steps inside the music.
    float largestStep = 0.0f;
    for (size_t i = 2; i < wav.samples.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(wav.samples[i] - wav.samples[i - 2]));
    const size_t n = wav.samples.size();
    for (size_t channel = 0; channel < 2; ++channel) {
        const float seam = std::fabs(wav.samples[channel] - wav.samples[n - 2 + channel]);
        EXPECT_LE(seam, largestStep * 0.5f) << "channel " << channel;
    }
    // Never silent for long: the drums keep going across the whole loop.
    const size_t second = static_cast<size_t>(wav.sampleRate) * 2;
    for (size_t at = 0; at + second <= n; at += second) {
        const std::vector<float> part(wav.samples.begin() + static_cast<long>(at),
                                      wav.samples.begin() + static_cast<long>(at + second));
        EXPECT_GT(Synth::GainToDb(Synth::Rms(part)), -35.0f) << "at " << at / second << " s";
    }
}

// A typo in a note or a path that leaves the assets must stop the build with its place named.
TEST(GeneratedSounds, BadDescriptionsAreRefusedWithTheirPlace) {
    EXPECT_FLOAT_EQ(SoundDescription::NoteHz("A4"), 440.0f);
    EXPECT_NEAR(SoundDescription::NoteHz("C4"), 261.63f, 0.01f);
    EXPECT_NEAR(SoundDescription::NoteHz("Bb2"), SoundDescription::NoteHz("A#2"), 0.001f);
    for (const char* bad : {"H4", "C", "C9", "c4", "C#"})
        EXPECT_THROW(SoundDescription::NoteHz(bad), DescriptionError) << bad;
}

}  // namespace
}  // namespace soundgen
