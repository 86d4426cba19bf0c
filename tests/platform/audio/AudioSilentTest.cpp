// Audio with no device open, as in every headless run.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "data/TempDirectory.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/EffectPlayer.h"
#include "platform/audio/MusicPlayer.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Node.h"

namespace rt {
namespace {

// Checks that clips load and players keep a sensible state when no audio device is open. The
// constructor closes the device first, since it is shared by the whole process, then writes one
// tone, loads it and adds both players to a node. The tests then drive the players and read back
// their state, while a LogCapture shows which problems were reported and how often. Music acts as
// if it were playing, whereas one-shots are only counted and never occupy a channel.
class AudioSilentTest : public ::testing::Test {
protected:
    AudioSilentTest() {
        AudioDevice::Close();
        test::WriteToneWav(dir.File("Step.wav"), 0.1);
        clip = AudioClip::Load(dir.File("Step.wav"));
        player = node.AddComponent<EffectPlayer>();
        music = node.AddComponent<MusicPlayer>();
    }
    TempDirectory dir;
    std::shared_ptr<AudioClip> clip;
    Node node{"Sound"};
    EffectPlayer* player;
    MusicPlayer* music;
};

TEST_F(AudioSilentTest, MusicKeepsItsStateWithoutADevice) {
    LogCapture capture;
    ASSERT_TRUE(clip);
    music->Play();
    EXPECT_FALSE(music->IsPlaying()) << "no clip yet";
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Sound")) << "names the player's node";

    music->SetClip(clip);
    music->Play();
    EXPECT_TRUE(music->IsPlaying());
    music->Pause();
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_TRUE(music->IsPaused());
    music->Resume();
    EXPECT_TRUE(music->IsPlaying());
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FALSE(music->IsPaused());
    music->Pause();
    EXPECT_FALSE(music->IsPaused()) << "a stopped player does not become paused";
}

TEST_F(AudioSilentTest, OneShotsAreCountedAndSilenceIsSaidOnce) {
    LogCapture capture;
    player->PlayOneShot(*clip, 0.5f);
    player->PlayOneShot(*clip, 1.0f);
    music->SetClip(clip);
    music->Play();
    EXPECT_EQ(player->OneShotsPlayed(), 2);
    EXPECT_EQ(player->LastClip(), clip.get());
    EXPECT_FLOAT_EQ(player->LastVolume(), 1.0f);
    EXPECT_EQ(player->PlayingCount(), 0);
    // Three plays, two one-shots and the music, must share a single line about silence, so the two
    // players cannot each report it.
    int silentLines = 0;
    for (const auto& line : capture.Lines())
        silentLines += line.text.find("silent") != std::string::npos ? 1 : 0;
    EXPECT_EQ(silentLines, 1);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

TEST_F(AudioSilentTest, VolumesStayWithinZeroAndOne) {
    player->volume = 0.5f;
    // The shot's volume is limited to 0..1 before it is multiplied by the player's: 0.5 * 0.5 =
    // 0.25, while 7 becomes 1 and gives 0.5. Limiting only the product would turn 3.5 into 1. NaN
    // ends up as 0, not as full volume.
    player->PlayOneShot(*clip, 0.5f);
    EXPECT_FLOAT_EQ(player->LastVolume(), 0.25f);
    player->PlayOneShot(*clip, 7.0f);
    EXPECT_FLOAT_EQ(player->LastVolume(), 0.5f);
    player->PlayOneShot(*clip, -1.0f);
    EXPECT_FLOAT_EQ(player->LastVolume(), 0.0f);
    player->PlayOneShot(*clip, NAN);
    EXPECT_FLOAT_EQ(player->LastVolume(), 0.0f);
    music->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(music->volume, 1.0f);
    music->SetVolume(NAN);
    EXPECT_FLOAT_EQ(music->volume, 0.0f);
}

// A sound resource that is missing leaves the game's clip empty; playing it must be harmless.
TEST_F(AudioSilentTest, MissingClipPlaysNothingAndSaysSoOnce) {
    LogCapture capture;
    player->PlayOneShot(nullptr, 1.0f);
    player->PlayOneShot(nullptr, 1.0f);
    // An empty clip is not counted as played, and the second attempt adds no second warning.
    EXPECT_EQ(player->OneShotsPlayed(), 0);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
}

TEST_F(AudioSilentTest, BadFilesAreRefusedWithTheirName) {
    {
        // The inner block closes the stream, so the text is on disk before the load reads it.
        std::ofstream text(dir.File("Notes.wav"));
        text << "not a sound at all";
    }
    LogCapture capture;
    EXPECT_EQ(AudioClip::Load(dir.File("Missing.wav")), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Missing.wav"));
    EXPECT_EQ(AudioClip::Load(dir.File("Notes.wav")), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Notes.wav\" is not a WAV or OGG"));

    // The temporary directory is the only asset root, so "Step" finds Step.wav by its bare name,
    // and a path that climbs out with ".." is refused.
    Resources resources({dir.Path()});
    EXPECT_EQ(AudioClip::Load(resources, "Nope"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no sound \"Nope\""));
    EXPECT_EQ(AudioClip::Load(resources, "../Step"), nullptr) << "outside the asset roots";
    auto step = AudioClip::Load(resources, "Step");
    ASSERT_TRUE(step) << "found by resource path without the extension";
    EXPECT_EQ(step->Name(), "Step");
}

TEST_F(AudioSilentTest, MusicPlayerLoadsItsSceneClip) {
    Resources resources({dir.Path()});
    music->clipPath = "Step";
    EXPECT_TRUE(music->LoadClip(resources));
    ASSERT_NE(music->Clip(), nullptr);
    EXPECT_EQ(music->Clip()->Name(), "Step");
    // Capturing starts after the good load, so only the failing one below is caught.
    LogCapture capture;
    music->clipPath = "Gone";
    EXPECT_FALSE(music->LoadClip(resources));
    EXPECT_EQ(music->Clip()->Name(), "Step") << "a failed load keeps the clip it had";
}

}  // namespace
}  // namespace rt
