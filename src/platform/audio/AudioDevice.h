#pragma once
// The sound output: SDL's audio device with SDL2_mixer on top, opened once by the windowed game.
//
// Headless runs never open it; then every player is a silent stand-in that keeps its state, and
// the first attempt to make a sound says so once in the log. A machine without a sound card
// behaves the same: Open() fails with one information line and the game plays on in silence.
//
// Channels: the music plays on the mixer's music stream (streamed from its file); mixer channel 0
// is kept off the effects' list and holds the music player's ownership; the rest are for one-shot
// effects.
#include <cstdint>
#include <string_view>

namespace rt {

class AudioDevice {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannelCount = 16;
    static constexpr int kMusicChannel = 0;
    static constexpr int kFirstEffectChannel = 1;
    static constexpr int kEffectGroup = 1;  // the mixer's group tag of the effect channels

    // Opens the device; `driver` names an SDL audio driver ("dummy" in tests), empty for the
    // platform's choice. True when it is open (also when it already was).
    static bool Open(std::string_view driver = {});
    static void Close();
    static bool IsOpen();
    // Rises every time the device closes, so clips decoded for an earlier opening decode again.
    static int Generation();

    // Frames of sound the mixer has handed to the device since it opened: the sound's own clock
    // (kFrequency a second), read from any thread.
    static int64_t MixedFrames();

    // Logs that sound is off because no device is open: once, until the next Open() or Close().
    static void NoteSilent();

    // Which player started the sound on a channel (null: nobody, or it was stopped); the music
    // channel's slot names the music player that owns the music stream.
    static const void* ChannelOwner(int channel);
    static void SetChannelOwner(int channel, const void* owner);

private:
    AudioDevice() = delete;
};

}  // namespace rt
