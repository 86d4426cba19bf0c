#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <string>

#include "platform/core/Log.h"

namespace rt {
namespace {
// About 23 ms of sound per mix at 44.1 kHz: short enough that a step sound starts with the
// roll, long enough not to crackle on a busy frame.
constexpr int kChunkSamples = 1024;

bool open = false;
bool silentNoted = false;
int generation = 0;
const void* owners[AudioDevice::kChannelCount] = {};
std::atomic<int64_t> mixedFrames{0};

// Runs on the audio thread after each mix: counts the frames (stereo, 16 bits).
void CountMixed(void*, Uint8*, int bytes) {
    mixedFrames.fetch_add(bytes / 4, std::memory_order_relaxed);
}
}  // namespace

bool AudioDevice::Open(std::string_view driver) {
    if (open) return true;
    // A driver named here wins over SDL_AUDIODRIVER (the tests choose "dummy" there, and a test
    // that records the mix still gets "disk"); the hint only chooses the driver of this start.
    if (!driver.empty())
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, std::string(driver).c_str(), SDL_HINT_OVERRIDE);
    const int started = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (started != 0) {
        Log::Info(std::string("audio: no audio device (") + SDL_GetError() +
                  "); music and effects are silent");
        silentNoted = true;
        return false;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Log::Warning(std::string("audio: OGG decoding is not available (") + Mix_GetError() +
                     "); only WAV clips will play");
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSamples) != 0) {
        Log::Info(std::string("audio: the audio device did not open (") + Mix_GetError() +
                  "); music and effects are silent");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        silentNoted = true;
        return false;
    }
    Mix_AllocateChannels(kChannelCount);
    // Effects asked for "any free channel" never take the music's.
    Mix_ReserveChannels(kFirstEffectChannel);
    Mix_GroupChannels(kFirstEffectChannel, kChannelCount - 1, kEffectGroup);
    for (const void*& owner : owners)
        owner = nullptr;
    mixedFrames.store(0);
    Mix_SetPostMix(CountMixed, nullptr);
    open = true;
    silentNoted = false;
    const char* name = SDL_GetCurrentAudioDriver();
    Log::Info(std::string("audio: playing through the \"") + (name ? name : "?") + "\" audio driver");
    return true;
}

void AudioDevice::Close() {
    silentNoted = false;
    if (!open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open = false;
    ++generation;
    for (const void*& owner : owners)
        owner = nullptr;
}

bool AudioDevice::IsOpen() {
    return open;
}

int AudioDevice::Generation() {
    return generation;
}

int64_t AudioDevice::MixedFrames() {
    return mixedFrames.load(std::memory_order_relaxed);
}

void AudioDevice::NoteSilent() {
    if (open || silentNoted) return;
    silentNoted = true;
    Log::Info("audio: no audio device is open, so music and effects are silent");
}

const void* AudioDevice::ChannelOwner(int channel) {
    return channel >= 0 && channel < kChannelCount ? owners[channel] : nullptr;
}

void AudioDevice::SetChannelOwner(int channel, const void* owner) {
    if (channel >= 0 && channel < kChannelCount) owners[channel] = owner;
}

}  // namespace rt
