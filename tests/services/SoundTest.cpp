// Music and effects in the whole game: the switches, the moments each clip plays, and what the
// sound device really does with them (SDL's dummy driver, chosen here, never a real device).
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "data/KZDataManager.h"
#include "flow/KZGameManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/EffectPlayer.h"
#include "platform/audio/MusicPlayer.h"
#include "platform/driver/Driver.h"
#include "platform/headless/HeadlessBackend.h"
#include "services/KZBGMManager.h"
#include "services/KZSoundFXManager.h"
#include "support/GameFixture.h"
#include "ui/KZUIContainer.h"
#include "ui/KZUIDialogPanel.h"

namespace {

class SoundTest : public rt::test::GameFixture {
protected:
    SoundTest() { Attach(); }
    ~SoundTest() override { driver.reset(); }

    void Attach() {
        driver = std::make_unique<rt::Driver>(game->GetEngine());
        game->AddDriverCommands(*driver);
    }
    void Restart() {
        driver.reset();
        RestartGame();
        Attach();
    }
    nlohmann::json Run(const std::string& line) { return nlohmann::json::parse(driver->Execute(line)); }
    int Played(const char* clip) { return Run("get sounds")["sounds"][clip]; }
    std::string Music() { return Run("get music")["music"]; }
    void OpenDialogOverHome() {
        KZUIContainer::Instance()->HideLastShownScenePanel(false);
        KZUIContainer::Instance()->dialogPanel->Show();
        Run("wait 0.4");
    }

    std::unique_ptr<rt::Driver> driver;
};

// Effects switched off still clicking on the back key, or a switch-on replaying what was held.
TEST_F(SoundTest, MutedEffectsPlayNothingAndUnmutingReplaysNothing) {
    Run("wait 6");
    KZSoundFXManager* sfx = KZSoundFXManager::Instance();
    ASSERT_NE(sfx, nullptr);
    for (const auto* clip :
         {&sfx->uiClickWarningAudioClip, &sfx->uiClickNormalAudioClip, &sfx->tdStepAudioClip,
          &sfx->tdCharacterDeadCollisionAudioClip, &sfx->tdBreackCoinAudioClip, &sfx->tdCoinAudioClip,
          &sfx->buyCoinAudioClip, &sfx->characterUnlockAudioClip, &sfx->renewBestScoreAudioClip,
          &sfx->stageFailAudioClip})
        EXPECT_NE(*clip, nullptr) << "every clip loads";
    ASSERT_NE(KZBGMManager::Instance()->audioSource->Clip(), nullptr) << "the music loads";
    OpenDialogOverHome();
    Run("key escape");
    EXPECT_EQ(Played("uiClickNormal"), 1) << "the back key clicks";

    sfx->SetMute(true);
    const int64_t asked = sfx->audioSource->OneShotsPlayed();
    OpenDialogOverHome();
    Run("key escape");
    Run("tap Infinity Btn");
    Run("wait 3");
    EXPECT_EQ(Played("uiClickNormal"), 1);
    EXPECT_EQ(Played("tdStep"), 0);
    EXPECT_EQ(sfx->audioSource->OneShotsPlayed(), asked) << "nothing reached the effect player";

    sfx->SetMute(false);
    Run("frames 2");
    EXPECT_EQ(sfx->audioSource->OneShotsPlayed(), asked) << "switching on replays nothing";
}

// The switch not kept over a restart, or music starting although it was switched off.
TEST_F(SoundTest, MusicSwitchedOffAtStartNeverStartsUntilSwitchedOn) {
    Run("wait 6");
    EXPECT_EQ(Music(), "Playing");
    game->GetData().SetBGMMute(true);
    game->GetData().SetSoundFXMute(true);
    Restart();
    Run("wait 6");
    EXPECT_EQ(Music(), "Muted");
    EXPECT_TRUE(KZSoundFXManager::Instance()->isMute);
    // Coming back from the background or an ad's close asks for the music: still nothing.
    KZGameManager::Instance()->OnApplicationPause(true);
    KZGameManager::Instance()->OnApplicationPause(false);
    KZBGMManager::Instance()->Play();
    EXPECT_EQ(Music(), "Muted");
    KZBGMManager::Instance()->SetMute(false);
    EXPECT_EQ(Music(), "Playing");
}

TEST_F(SoundTest, MusicWaitsWhileTheGameIsInTheBackground) {
    Run("wait 6");
    KZGameManager::Instance()->OnApplicationPause(true);
    EXPECT_EQ(Music(), "Paused");
    KZGameManager::Instance()->OnApplicationPause(false);
    EXPECT_EQ(Music(), "Playing");
}

// A moment of play without its sound: each roll steps at half volume, the hit, the new best.
TEST_F(SoundTest, ARunStepsEveryRollThenCrashesAndTheNewBestSounds) {
    Run("wait 6");
    Run("tap Infinity Btn");
    Run("wait 2.8");
    Run("tap Close Btn");  // the first run's tutorial holds game time until it is closed
    KZSoundFXManager* sfx = KZSoundFXManager::Instance();
    int rolls = 0;
    for (int frame = 0; frame < 60 * 120 && Run("get state")["state"] == "Play"; ++frame) {
        const int64_t before = sfx->audioSource->OneShotsPlayed();
        Run("frames 1");
        if (sfx->audioSource->OneShotsPlayed() > before &&
            sfx->audioSource->LastClip() == sfx->tdStepAudioClip.get()) {
            EXPECT_FLOAT_EQ(sfx->audioSource->LastVolume(), 0.5f * sfx->audioSource->volume) << "half volume";
            ++rolls;
        }
    }
    ASSERT_EQ(Run("get state")["state"], "PlayDeadBegin") << "a car ends the run";
    EXPECT_GE(rolls, 10);
    EXPECT_EQ(Played("tdStep"), rolls);
    EXPECT_EQ(Played("tdCharacterDeadCollision"), 1);
    EXPECT_EQ(Played("renewBestScore"), 0);
    Run("wait 3");
    ASSERT_EQ(Run("get state")["state"], "Result");
    EXPECT_EQ(Played("renewBestScore"), 1) << "the first run's score is a new best";
    EXPECT_EQ(Played("stageFail"), 0);
}

// With a device: effects mix over each other, and switching them off cuts what still sounds.
TEST_F(SoundTest, EffectsMixAndMutingCutsTheDeathSound) {
    Run("wait 6");
    ASSERT_TRUE(rt::AudioDevice::Open("dummy"));
    KZSoundFXManager* sfx = KZSoundFXManager::Instance();
    sfx->PlaySoundTDCharacterDeadCollision();
    sfx->PlaySoundTDStep();
    sfx->PlaySoundTDStep();
    EXPECT_EQ(sfx->audioSource->PlayingCount(), 3);
    sfx->SetMute(true);
    EXPECT_EQ(sfx->audioSource->PlayingCount(), 0);
    sfx->SetMute(false);
    EXPECT_EQ(sfx->audioSource->PlayingCount(), 0);
    rt::AudioDevice::Close();
}

}  // namespace
