// The real mixer path, through SDL's "dummy" audio driver (no sound card needed).
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "data/TempDirectory.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/EffectPlayer.h"
#include "platform/audio/MusicPlayer.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"

namespace rt {
namespace {

// Plays short generated tones through an open audio device and checks what the effect player and
// the music player report while the mixer runs on its own clock. SetUp opens the device before it
// loads the clips, then hangs both players on one node; a fatal failure there skips the test body,
// but TearDown still runs. TearDown closes the device before the fixture's members are destroyed,
// so the clips, node and players outlive it. Checks that need playback to move on either poll
// through Eventually or sleep.
class AudioMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AudioDevice::Open("dummy"));
        test::WriteToneWav(dir.File("Short.wav"), 0.1);
        test::WriteToneWav(dir.File("Long.wav"), 2.0);
        shortClip = AudioClip::Load(dir.File("Short.wav"));
        longClip = AudioClip::Load(dir.File("Long.wav"));
        ASSERT_TRUE(shortClip && longClip);
        effects = node.AddComponent<EffectPlayer>();
        music = node.AddComponent<MusicPlayer>();
    }
    void TearDown() override { AudioDevice::Close(); }
    // Waits (real time, up to two seconds) for the mixer to get somewhere.
    static bool Eventually(const std::function<bool()>& done) {
        for (int i = 0; i < 200; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // One last look after the final sleep, so a condition met during those 10 ms still counts.
        return done();
    }
    TempDirectory dir;
    std::shared_ptr<AudioClip> shortClip;
    std::shared_ptr<AudioClip> longClip;
    Node node{"Sound"};
    EffectPlayer* effects = nullptr;
    MusicPlayer* music = nullptr;
};

TEST_F(AudioMixerTest, ClipsDecodeForTheDevice) {
    EXPECT_NEAR(shortClip->LengthSeconds(), 0.1, 0.01);
    EXPECT_NEAR(longClip->LengthSeconds(), 2.0, 0.01);
    {
        std::ofstream broken(dir.File("Broken.wav"), std::ios::binary);
        const char bytes[] = "RIFF\x10\0\0\0WAVEjunkjunkjunk";
        // The array holds embedded zeros, so its length comes from sizeof, less the closing NUL.
        // The header is consistent: size 16 covers "WAVE" and twelve junk bytes, so it is the
        // missing chunks that make decoding fail.
        broken.write(bytes, sizeof bytes - 1);
    }
    LogCapture capture;
    EXPECT_EQ(AudioClip::Load(dir.File("Broken.wav")), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "does not decode"));
}

TEST_F(AudioMixerTest, OneShotsMixOverEachOtherAndEndByThemselves) {
    effects->PlayOneShot(*longClip, 0.5f);
    effects->PlayOneShot(*longClip, 0.5f);
    effects->PlayOneShot(*shortClip, 1.0f);
    EXPECT_EQ(effects->PlayingCount(), 3);
    // The count drops from 3 to 2 after about 0.1 s, long before the two-second clips end.
    EXPECT_TRUE(Eventually([&] { return effects->PlayingCount() == 2; })) << "the short one ends";
    effects->StopAll();
    EXPECT_EQ(effects->PlayingCount(), 0);
}

TEST_F(AudioMixerTest, MoreOneShotsThanChannelsCutTheOldest) {
    for (int i = 0; i < 40; ++i)
        effects->PlayOneShot(*longClip, 0.2f);
    // Forty shots exceed the effect channels, so the number playing settles at the channels from
    // kFirstEffectChannel up, while OneShotsPlayed still counts the ones that were cut.
    EXPECT_EQ(effects->PlayingCount(), AudioDevice::kChannelCount - AudioDevice::kFirstEffectChannel);
    EXPECT_EQ(effects->OneShotsPlayed(), 40);
}

TEST_F(AudioMixerTest, EffectsLeaveTheMusicAlone) {
    music->SetClip(shortClip);
    music->Play();
    // Enough shots to take every effect channel and start cutting; neither that nor StopAll may
    // reach the channel the music uses.
    for (int i = 0; i < 40; ++i)
        effects->PlayOneShot(*longClip);
    effects->StopAll();
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(AudioMixerTest, LoopedMusicPausesResumesAndStops) {
    music->SetClip(shortClip);
    music->Play();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // three times the clip
    EXPECT_TRUE(music->IsPlaying()) << "looped";
    music->Pause();
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_TRUE(music->IsPaused());
    music->Play();
    EXPECT_TRUE(music->IsPlaying());
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(AudioMixerTest, MusicPlayedOnceEnds) {
    music->loop = false;
    music->SetClip(shortClip);
    music->Play();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(Eventually([&] { return !music->IsPlaying(); }));
    music->Play();
    EXPECT_TRUE(music->IsPlaying()) << "plays again from the start";
}

TEST_F(AudioMixerTest, ReopenedDeviceDecodesAgain) {
    // longClip was loaded under the device that closes here, and it must play on the new one
    // without being loaded again.
    AudioDevice::Close();
    ASSERT_TRUE(AudioDevice::Open("dummy"));
    effects->PlayOneShot(*longClip);
    EXPECT_EQ(effects->PlayingCount(), 1);
}

}  // namespace
}  // namespace rt
