/*
 * Reads a JSON sound description into a SoundDescription, checking types and ranges as it goes and
 * throwing a DescriptionError at the first fault found. ReadFile parses the file, then walks the
 * optional effects and music parts, leaving the shared pieces (numbers, voices, loudness targets,
 * paths) to Reader, which holds the file name for messages. Fields left out keep the defaults of
 * the structures being filled. Pattern notes are tried with NoteHz during reading, so a misspelt
 * one is reported with its track, but they are stored as text.
 */
#include "soundgen/SoundDescription.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace soundgen {
namespace {
using Json = nlohmann::json;

// Carries the file name so that messages can start with it; the `where` passed along names the
// part being read.
struct Reader {
    std::string file;

    // Being noreturn, it lets callers use a value straight after a failed check without an else
    // branch.
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw DescriptionError(file + ": " + where + ": " + what);
    }

    // Returns the fallback unchecked when the key is absent; a given value must lie between min
    // and max, both included. A gain of 5 is reported as "gain" is 5.000000, expected 0.000000 to
    // 4.000000.
    float Number(const Json& object, const char* key, float fallback, const std::string& where, float min,
                 float max) const {
        if (!object.contains(key)) return fallback;
        const Json& value = object[key];
        if (!value.is_number()) Fail(where, std::string("\"") + key + "\" must be a number");
        const float v = value.get<float>();
        // Written as a negated test so that NaN, which fails both comparisons, is refused too.
        if (!(v >= min && v <= max))
            Fail(where, std::string("\"") + key + "\" is " + std::to_string(v) + ", expected " +
                            std::to_string(min) + " to " + std::to_string(max));
        return v;
    }

    // Starts from a copy of `base` and replaces only the fields present in the object, so each
    // omitted field keeps the base's value.
    Voice ReadVoice(const Json& object, const std::string& where, const Voice& base) const {
        if (!object.is_object()) Fail(where, "a voice must be an object");
        Voice voice = base;
        if (object.contains("wave")) {
            // The type is checked first because get on a value that is not a string would throw
            // the JSON library's own error, without the file and place.
            const std::string wave = object["wave"].is_string() ? object["wave"].get<std::string>() : "";
            if (wave == "sine")
                voice.wave = Wave::Sine;
            else if (wave == "triangle")
                voice.wave = Wave::Triangle;
            else if (wave == "saw")
                voice.wave = Wave::Saw;
            else if (wave == "square")
                voice.wave = Wave::Square;
            else if (wave == "noise")
                voice.wave = Wave::Noise;
            else
                Fail(where, "\"wave\" must be one of sine, triangle, saw, square, noise");
        }
        voice.fromHz = Number(object, "from", voice.fromHz, where, 1.0f, 20000.0f);
        // With "from" given and "to" left out, the pitch stays level: "from": 440 alone gives 440
        // to 440. With neither given, both ends come from the base voice. This needs fromHz to be
        // read first.
        voice.toHz =
            Number(object, "to", object.contains("from") ? voice.fromHz : voice.toHz, where, 1.0f, 20000.0f);
        voice.startSeconds = Number(object, "start", voice.startSeconds, where, 0.0f, 600.0f);
        voice.holdSeconds = Number(object, "hold", voice.holdSeconds, where, 0.0f, 600.0f);
        voice.attackSeconds = Number(object, "attack", voice.attackSeconds, where, 0.0f, 10.0f);
        voice.decaySeconds = Number(object, "decay", voice.decaySeconds, where, 0.0f, 10.0f);
        voice.sustain = Number(object, "sustain", voice.sustain, where, 0.0f, 1.0f);
        // Unlike the other times, a given release cannot be 0; the least is 0.001 seconds.
        voice.releaseSeconds = Number(object, "release", voice.releaseSeconds, where, 0.001f, 10.0f);
        voice.gain = Number(object, "gain", voice.gain, where, 0.0f, 4.0f);
        voice.pan = Number(object, "pan", voice.pan, where, -1.0f, 1.0f);
        voice.vibratoHz = Number(object, "vibratoHz", voice.vibratoHz, where, 0.0f, 40.0f);
        voice.vibratoCents = Number(object, "vibratoCents", voice.vibratoCents, where, 0.0f, 1200.0f);
        voice.lowpassHz = Number(object, "lowpassHz", voice.lowpassHz, where, 0.0f, 20000.0f);
        voice.highpassHz = Number(object, "highpassHz", voice.highpassHz, where, 0.0f, 20000.0f);
        return voice;
    }

    // `base` is a copy, so the caller's defaults change only when it assigns the result. A target
    // may give just one of the two levels and keep the other.
    Loudness ReadLoudness(const Json& object, const std::string& where, Loudness base) const {
        if (!object.contains("target")) return base;
        const Json& target = object["target"];
        if (!target.is_object()) Fail(where, "\"target\" must be an object");
        base.rmsDb = Number(target, "rmsDb", base.rmsDb, where + " target", -60.0f, 0.0f);
        base.peakDb = Number(target, "peakDb", base.peakDb, where + " target", -60.0f, 0.0f);
        return base;
    }

    std::string Path(const Json& object, const std::string& where) const {
        if (!object.contains("path") || !object["path"].is_string() ||
            object["path"].get<std::string>().empty())
            Fail(where, "needs a \"path\" (the resource path, without extension)");
        const std::string path = object["path"].get<std::string>();
        // The test for ".." matches anywhere, so a name such as "a..b" is refused as well. front()
        // relies on the check above having ruled out an empty path.
        if (path.find("..") != std::string::npos || path.front() == '/')
            Fail(where, "\"path\" must stay inside the assets (no \"..\", no leading \"/\")");
        return path;
    }
};
}  // namespace

float SoundDescription::NoteHz(const std::string& name) {
    // Semitones above C, because octave numbers change at C: A4 lies nine semitones above C4.
    static constexpr int kSemitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        throw DescriptionError("\"" + name + "\" is not a note (like C4, F#3, Bb2)");
    int semitone = kSemitones[name[0] - 'A'];
    size_t at = 1;
    // The result may leave the octave, to -1 for Cb or 12 for B#, and the sum below still comes
    // out right: Cb4 is 60 - 1 = 59, the same as B3.
    if (name[at] == '#') {
        ++semitone;
        ++at;
    } else if (name[at] == 'b') {
        --semitone;
        ++at;
    }
    // Exactly one octave digit must remain. The length is compared first, so "C#" is refused
    // before the digit is looked at, and "C10" fails for being too long.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8')
        throw DescriptionError("\"" + name + "\" is not a note (like C4, F#3, Bb2)");
    // A4 gives 12 * 5 + 9 = 69, the MIDI number tuned to 440 Hz below; every 12 steps up double
    // the frequency, so A5 is 880.
    const int midi = 12 * (name[at] - '0' + 1) + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

SoundDescription SoundDescription::ReadFile(const std::filesystem::path& file) {
    Reader reader{file.string()};
    std::ifstream in(file);
    if (!in) throw DescriptionError(file.string() + ": cannot open");
    Json root;
    try {
        // The last two arguments make parse throw on bad syntax and skip comments.
        root = Json::parse(in, nullptr, true, true);
    } catch (const Json::parse_error& e) {
        // Turned into a DescriptionError so that bad syntax is reported like other faults in the
        // description, with the file's name.
        throw DescriptionError(file.string() + ": not JSON: " + e.what());
    }
    if (!root.is_object()) reader.Fail("top", "must be an object");
    SoundDescription description;
    // The cast drops any fraction; bars and beatsPerBar below are cut the same way, so 4.9 bars
    // count as 4.
    description.sampleRate =
        static_cast<int>(reader.Number(root, "sampleRate", 44100.0f, "top", 8000.0f, 96000.0f));
    if (root.contains("effects")) {
        const Json& effects = root["effects"];
        description.effectTarget = reader.ReadLoudness(effects, "effects", description.effectTarget);
        if (!effects.contains("sounds") || !effects["sounds"].is_array())
            reader.Fail("effects", "needs a \"sounds\" array");
        for (const Json& sound : effects["sounds"]) {
            Effect effect;
            // Read before the voices so that later messages can name the effect.
            effect.path = reader.Path(sound, "an effect");
            const std::string where = "effect \"" + effect.path + "\"";
            if (!sound.contains("voices") || !sound["voices"].is_array() || sound["voices"].empty())
                reader.Fail(where, "needs a non-empty \"voices\" array");
            // Each voice starts from a fresh Voice, so nothing carries over from the one before it
            // in the list.
            for (const Json& voice : sound["voices"])
                effect.voices.push_back(reader.ReadVoice(voice, where, Voice{}));
            description.effects.push_back(std::move(effect));
        }
    }
    if (root.contains("music")) {
        const Json& music = root["music"];
        // A reference, so the music is filled in place. If a later check throws, the whole local
        // description is dropped and the caller gets no half-read one.
        Music& out = description.music;
        description.hasMusic = true;
        out.path = reader.Path(music, "music");
        out.bpm = reader.Number(music, "bpm", out.bpm, "music", 40.0f, 240.0f);
        out.bars =
            static_cast<int>(reader.Number(music, "bars", static_cast<float>(out.bars), "music", 1, 512));
        out.beatsPerBar = static_cast<int>(
            reader.Number(music, "beatsPerBar", static_cast<float>(out.beatsPerBar), "music", 1, 16));
        out.target = reader.ReadLoudness(music, "music", out.target);
        // The array must be there but may be empty, as with "sounds"; an effect's "voices" may
        // not.
        if (!music.contains("tracks") || !music["tracks"].is_array())
            reader.Fail("music", "needs a \"tracks\" array");
        for (const Json& object : music["tracks"]) {
            Track track;
            track.name = object.value("name", std::string("track"));
            const std::string where = "music track \"" + track.name + "\"";
            // A track without a "voice" is read from an empty object and so gets the default
            // voice.
            track.voice = reader.ReadVoice(object.value("voice", Json::object()), where, Voice{});
            track.stepBeats = reader.Number(object, "step", track.stepBeats, where, 0.0625f, 16.0f);
            track.gate = reader.Number(object, "gate", track.gate, where, 0.05f, 4.0f);
            std::string text;
            // value returns a copy, which this reference keeps alive to the end of the loop body.
            // A missing pattern becomes null and ends in the failure below.
            const Json& pattern = object.value("pattern", Json());
            if (pattern.is_string()) {
                text = pattern.get<std::string>();
            } else if (pattern.is_array()) {
                for (const Json& line : pattern) {
                    if (!line.is_string()) reader.Fail(where, "\"pattern\" lines must be strings");
                    // The added space keeps the last step of one line apart from the first of the
                    // next; without it "C4" and "E4" would join into "C4E4".
                    text += line.get<std::string>() + " ";
                }
            } else {
                reader.Fail(where, "needs a \"pattern\" (a string or a list of strings)");
            }
            std::istringstream words(text);
            for (std::string token; words >> token;) {
                // Bar lines only help the reader of the pattern: they take no step and their
                // places are not checked against beatsPerBar.
                if (token == "|") continue;
                // These three marks are kept as they are. Any other token must be notes joined by
                // "+", so "C4+E4+G4" is split and tried note by note.
                if (token != "-" && token != "_" && token != "x") {
                    std::istringstream notes(token);
                    for (std::string note; std::getline(notes, note, '+');) {
                        // NoteHz knows neither file nor track, so its error is caught and thrown
                        // again with both. Its frequency is not used here.
                        try {
                            NoteHz(note);
                        } catch (const DescriptionError& e) {
                            reader.Fail(where, e.what());
                        }
                    }
                }
                // A chord is stored as one token, so each entry is one step of the pattern.
                track.tokens.push_back(token);
            }
            // Also catches a pattern made up of bar lines alone.
            if (track.tokens.empty()) reader.Fail(where, "the pattern has no steps");
            out.tracks.push_back(std::move(track));
        }
    }
    return description;
}

}  // namespace soundgen
