#pragma once
// What the sound generator reads from assets/Audio/*.json: the effects (each a few voices at
// given times) and the music (tracks of note patterns over a fixed number of bars).
//
//   {"sampleRate": 44100,
//    "effects": {"target": {"rmsDb": -15, "peakDb": -1},
//                "sounds": [{"path": "Audio/FX/Coin 2", "voices": [VOICE, ...]}, ...]},
//    "music": {"path": "Audio/BGM/Road", "bpm": 120, "bars": 32, "target": {...},
//              "tracks": [{"name": "bass", "voice": VOICE, "step": 0.5, "gate": 0.8,
//                          "pattern": ["C2 - C3 - ...", ...]}, ...]}}
//
// VOICE: {"wave": "sine|triangle|saw|square|noise", "from": HZ, "to": HZ, "start": S,
//         "hold": S, "attack": S, "decay": S, "sustain": 0..1, "release": S, "gain": G,
//         "pan": -1..1, "vibratoHz": HZ, "vibratoCents": C, "lowpassHz": HZ, "highpassHz": HZ}
// A pattern is a list of tokens, one per step: a note ("C4", "F#3", "Bb4"; chords joined with
// "+"), "x" (the voice's own pitch: drums), "-" (rest) or "_" (the notes before go on); "|" is a
// bar line and ignored. The pattern repeats until the song ends.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace soundgen {

class DescriptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Wave { Sine, Triangle, Saw, Square, Noise };

struct Voice {
    Wave wave = Wave::Sine;
    float fromHz = 440.0f, toHz = 440.0f;  // an exponential glide over the hold
    float startSeconds = 0.0f, holdSeconds = 0.1f;
    float attackSeconds = 0.005f, decaySeconds = 0.0f, sustain = 1.0f, releaseSeconds = 0.05f;
    float gain = 1.0f, pan = 0.0f;
    float vibratoHz = 0.0f, vibratoCents = 0.0f;
    float lowpassHz = 0.0f, highpassHz = 0.0f;  // 0: none

    float EndSeconds() const { return startSeconds + holdSeconds + releaseSeconds; }
};

struct Loudness {
    float rmsDb = -15.0f;  // of the loudest 100 ms
    float peakDb = -1.0f;  // ceiling of every sample
};

struct Effect {
    std::string path;  // resource path, without extension
    std::vector<Voice> voices;
};

struct Track {
    std::string name;
    Voice voice;  // pitch and times are set per note
    float stepBeats = 0.5f;
    float gate = 0.85f;  // held part of each note's length
    std::vector<std::string> tokens;
};

struct Music {
    std::string path;
    float bpm = 120.0f;
    int bars = 32;
    int beatsPerBar = 4;
    Loudness target{-18.0f, -3.0f};
    std::vector<Track> tracks;

    double LengthSeconds() const { return bars * beatsPerBar * 60.0 / bpm; }
};

struct SoundDescription {
    int sampleRate = 44100;
    Loudness effectTarget;
    std::vector<Effect> effects;
    bool hasMusic = false;
    Music music;

    // Throws DescriptionError naming the file and the field.
    static SoundDescription ReadFile(const std::filesystem::path& file);
    // A note name ("C4", "F#3", "Bb2") in Hz; throws DescriptionError for anything else.
    static float NoteHz(const std::string& name);
};

}  // namespace soundgen
