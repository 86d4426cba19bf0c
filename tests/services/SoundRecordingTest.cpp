// A bot run heard through SDL's disk audio driver (chosen here; no real device): the recording
// is not silent, never clips, and has the coin and crash sounds where the run had them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "bot/Bot.h"
#include "flow/Game.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/driver/Driver.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/loop/Engine.h"
#include "services/KZSoundFXManager.h"
#include "soundgen/WavFile.h"

namespace {

namespace fs = std::filesystem;

// A seed whose first run is short (about 45 s of play) and takes a few coins.
constexpr uint64_t kSeed = 6;
constexpr double kWindowSeconds = 30.0;

struct Heard {
    int clip;
    int64_t mixedFrame;  // the sound's clock when the game asked for it
};

// Notes, each frame, which effects started and where the sound's clock was.
class EffectLog : public rt::EngineModule {
public:
    void OnLateUpdate(rt::Engine&) override {
        const KZSoundFXManager* sfx = KZSoundFXManager::Instance();
        if (sfx == nullptr) return;
        for (int i = 0; i < KZSoundFXManager::ClipCount; ++i) {
            const int count = sfx->PlayedCounts()[static_cast<size_t>(i)];
            for (; seen[static_cast<size_t>(i)] < count; ++seen[static_cast<size_t>(i)])
                heard.push_back({i, rt::AudioDevice::MixedFrames()});
        }
    }
    std::array<int, KZSoundFXManager::ClipCount> seen{};
    std::vector<Heard> heard;
};

// The log reads the clock at the end of the frame that asked for the sound; a slow frame (the
// crash saves the game) lets the sound thread mix on meanwhile, so a sound may start up to a few
// mixes (23 ms each) before the logged place.
constexpr int64_t kBeforeFrames = 8192;

// Best normalised correlation of `clip` with the recording's mono mix near `frame`.
double BestMatch(const soundgen::WavFile& recording, const soundgen::WavFile& clip, int64_t frame) {
    const int64_t length = std::min<int64_t>(clip.FrameCount(), recording.sampleRate / 8);
    double clipEnergy = 0.0;
    for (int64_t i = 0; i < length; ++i)
        clipEnergy +=
            static_cast<double>(clip.samples[static_cast<size_t>(i)]) * clip.samples[static_cast<size_t>(i)];
    double best = 0.0;
    for (int64_t at = frame - kBeforeFrames; at <= frame + 4096; at += 2) {
        if (at < 0 || at + length > recording.FrameCount()) continue;
        double dot = 0.0, energy = 0.0;
        for (int64_t i = 0; i < length; ++i) {
            const size_t r = static_cast<size_t>(at + i) * 2;
            const double mono = 0.5 * (recording.samples[r] + recording.samples[r + 1]);
            dot += mono * clip.samples[static_cast<size_t>(i)];
            energy += mono * mono;
        }
        if (energy > 0.0) best = std::max(best, dot / std::sqrt(energy * clipEnergy));
    }
    return best;
}

TEST(SoundRecording, ABotRunSoundsItsCoinsAndItsCrashWithoutClipping) {
    const fs::path dir = fs::temp_directory_path() / ("sound-recording-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path raw = dir / "run.raw";
    ::setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    // Each 1024-frame mix (23 ms of sound) follows the last after 4 ms: the run is heard about
    // five times faster than real time, and the game follows the sound's clock.
    ::setenv("SDL_DISKAUDIODELAY", "4", 1);
    ASSERT_TRUE(rt::AudioDevice::Open("disk"));

    rt::Settings::Current().LoadFile(std::string(RT_SOURCE_ASSETS) + "/settings.json");
    rt::Random::Seed(kSeed);
    EffectLog log;
    {
        auto backend = std::make_unique<rt::HeadlessBackend>();
        backend->FollowAudioClock(true);
        GameOptions options;
        options.dataDir = (dir / "data").string();
        options.cloudDir = (dir / "cloud").string();
        options.picturesDir = (dir / "pictures").string();
        options.notificationBus = "none";  // no reminder reaches the machine's desktop
        Game game(std::move(backend), options);
        game.GetEngine().AddModule(&log);
        rt::Driver driver(game.GetEngine());
        game.AddDriverCommands(driver);
        BotOptions botOptions;
        botOptions.seed = kSeed;
        Bot bot(driver, game.GetEngine(), botOptions);
        std::string error;
        ASSERT_TRUE(bot.Run(error)) << error;
        driver.Execute("wait 1");
        game.GetEngine().RemoveModule(&log);
    }
    rt::AudioDevice::Close();
    ::unsetenv("SDL_DISKAUDIODELAY");
    ::unsetenv("SDL_DISKAUDIOFILE");

    soundgen::WavFile recording;
    std::string why;
    ASSERT_TRUE(soundgen::WavFile::ReadRaw16(raw, rt::AudioDevice::kFrequency, 2, recording, why)) << why;
    int64_t death = -1;
    for (const Heard& h : log.heard)
        if (KZSoundFXManager::ClipName(h.clip) == "tdCharacterDeadCollision") death = h.mixedFrame;
    ASSERT_GE(death, 0) << "the run ended in a crash";
    // The 30 s that end 2 s after the crash.
    const int64_t end = std::min<int64_t>(recording.FrameCount(), death + 2 * recording.sampleRate);
    const int64_t begin =
        std::max<int64_t>(0, end - static_cast<int64_t>(kWindowSeconds * recording.sampleRate));
    ASSERT_GE(static_cast<double>(end - begin) / recording.sampleRate, kWindowSeconds - 0.1);

    double sum = 0.0;
    int clipped = 0;
    for (int64_t i = begin * 2; i < end * 2; ++i) {
        const float s = recording.samples[static_cast<size_t>(i)];
        sum += static_cast<double>(s) * s;
        if (std::fabs(s) >= 32767.0f / 32768.0f) ++clipped;
    }
    const double rmsDb = 20.0 * std::log10(std::sqrt(sum / static_cast<double>((end - begin) * 2)) + 1e-12);
    EXPECT_GT(rmsDb, -35.0) << "music and effects are heard";
    EXPECT_EQ(clipped, 0);

    auto clipFile = [&why](const char* path) {
        soundgen::WavFile wav;
        EXPECT_TRUE(
            soundgen::WavFile::Read(fs::path(RT_GENERATED_ASSETS) / (std::string(path) + ".wav"), wav, why))
            << why;
        return wav;
    };
    const soundgen::WavFile coin = clipFile("Audio/FX/Tie game 3");
    const soundgen::WavFile crash = clipFile("Audio/FX/Ice Footstep 2");
    int coinsHeard = 0;
    for (const Heard& h : log.heard) {
        if (h.mixedFrame < begin || h.mixedFrame + recording.sampleRate / 4 > end) continue;
        const std::string_view name = KZSoundFXManager::ClipName(h.clip);
        if (name != "tdCoin" && name != "tdCharacterDeadCollision") continue;
        // The clip the run asked for is there, and it is that clip: it matches far better than
        // the other one does.
        const double coinMatch = BestMatch(recording, coin, h.mixedFrame);
        const double crashMatch = BestMatch(recording, crash, h.mixedFrame);
        if (name == "tdCoin") {
            ++coinsHeard;
            EXPECT_GT(coinMatch, 0.6) << "coin at frame " << h.mixedFrame;
            EXPECT_GT(coinMatch, crashMatch + 0.2) << "coin at frame " << h.mixedFrame;
        } else if (name == "tdCharacterDeadCollision") {
            EXPECT_GT(crashMatch, 0.6) << "crash at frame " << h.mixedFrame;
            EXPECT_GT(crashMatch, coinMatch + 0.2) << "crash at frame " << h.mixedFrame;
        }
    }
    EXPECT_GE(coinsHeard, 1) << "the window holds at least one coin";
    fs::remove_all(dir);
}

}  // namespace
