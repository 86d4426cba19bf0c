// The game from launch to the home screen, as a player starts it (headless, 60 frames a second).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "flow/Game.h"
#include "flow/KZGameManager.h"
#include "flow/KZUISplashPanel.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "support/GameFixture.h"

namespace {

class BootTest : public rt::test::GameFixture {
protected:
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            game->GetEngine().Step();
    }
    KZGameState State() const {
        const KZGameManager* manager = KZGameManager::Instance();
        return manager ? manager->currGameState : KZGameState::None;
    }
};

TEST_F(BootTest, SplashFadesCreatesTheGameInSixFramesAndHandsOverToHome) {
    rt::LogCapture log;
    ASSERT_NE(KZUISplashPanel::Instance(), nullptr);
    // One frame to start, 0.5 s brightening, 1 s logo: the main scene loads after about 1.5 s.
    int frames = 0;
    while (!KZGameManager::Instance() && frames < 200) {
        Step();
        ++frames;
    }
    ASSERT_NE(KZGameManager::Instance(), nullptr) << "the main scene never loaded";
    EXPECT_NEAR(frames, 1 + 30 + 60, 3);
    Step();  // the frame after the load: the game manager's Create runs and starts EnuCreate
    EXPECT_EQ(KZGameManager::Instance()->createStepsDone, 1);
    Step(5);
    EXPECT_EQ(KZGameManager::Instance()->createStepsDone, 6);
    // The logo takes a second to fade; the game stays in None until it has gone.
    Step(55);
    EXPECT_EQ(State(), KZGameState::None);
    Step(10);
    EXPECT_EQ(State(), KZGameState::HomeBegin);
    Step(18);
    EXPECT_EQ(State(), KZGameState::Home);
    // The splash panel has faded and its scene is gone.
    Step(30);
    EXPECT_FALSE(rt::SceneManager::Current()->IsLoaded("Splash"));
    EXPECT_EQ(KZUISplashPanel::Instance(), nullptr);
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines().front().text);
}

}  // namespace
