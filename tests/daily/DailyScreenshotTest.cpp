// The daily screens drawn for real (hidden GL context): the challenge cards with their bar
// colours, the reward cards, the home badges and the game's own reminder banner.
// Set RT_UI_SHOT_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "DailyGameFixture.h"
#include "daily/KZNotificationManager.h"
#include "daily/KZUIReminderBanner.h"
#include "platform/render/ShotCommand.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiSystem.h"
#include "support/ScreenShotCheck.h"

namespace {

// Runs the screens on the fixture's whole game and checks colours at single points of real
// pictures, each point given as a node path plus a fraction of that node's box.
class DailyScreenshotTest : public DailyGameFixture {
protected:
    void SetUp() override {
        // Types 0 (score total) and 4 (running time) both get goal 100, so progress reads directly
        // as a percentage. The keys must be stored before Launch, since the game loads the day's
        // pair at start-up.
        PresetChallenges("0,4", 100);
        Launch();
        // A skip in SetUp also keeps the test body from running, so a machine that cannot draw
        // reports a skip, not a failure.
        if (!game->GetEngine().GetBackend().AcquireRenderer())
            GTEST_SKIP() << "no GL context: " << game->GetEngine().GetBackend().RendererProblem();
        rt::AddShotCommand(*driver, game->GetEngine());
    }
    rt::Image Shot(const std::string& name) { return rt::test::TakeShot(*driver, dir, name); }
    // The picture is fixed but the path is looked up in the running UI, so sample before stepping
    // on to another screen.
    rt::Color32 At(const rt::Image& image, const std::string& path, glm::vec2 fraction = glm::vec2(0.5f)) {
        return rt::test::ColourAt(game->GetUi(), image, path, fraction);
    }
    static ::testing::AssertionResult Near(rt::Color32 c, int r, int g, int b) {
        return rt::test::NearColour(c, r, g, b);
    }
};

TEST_F(DailyScreenshotTest, ChallengeCardsRewardCardsBadgesAndTheBanner) {
    // A reached total (yellow, reward unlocked) over a running one at 35 of 100 s (blue).
    Data().AddCurrentScore(130);
    Daily().usingAccelDailyTotalTime = 35.0;
    Daily().StartPlayEndState();
    KZGameManager::Instance()->StartHomeBeginState();
    Step(SettleFrames);
    const rt::Image home = Shot("daily-home.png");
    EXPECT_TRUE(Near(At(home, "Home Panel/Menu/Daily Challenge Btn/Noti Icon", {0.5f, 0.2f}), 252, 19, 104))
        << "the challenge badge";
    EXPECT_TRUE(Near(At(home, "Home Panel/Menu/Daily Reward Btn/Noti Icon", {0.5f, 0.2f}), 252, 19, 104))
        << "the reward badge";

    ASSERT_EQ(Run("tap Daily Challenge Btn")["hit"], "Daily Challenge Btn");
    Step(30);
    const rt::Image challenges = Shot("daily-challenges.png");
    const std::string card = "Daily Challenge Panel/Content/Challenge Item ";
    EXPECT_TRUE(Near(At(challenges, card + "0/Progress/Bar", {0.5f, 0.5f}), 255, 240, 128))
        << "a full yellow bar";
    EXPECT_TRUE(Near(At(challenges, card + "1/Progress/Bar", {0.3f, 0.5f}), 0, 112, 224))
        << "blue up to 35 %";
    EXPECT_FALSE(Near(At(challenges, card + "1/Progress/Bar", {0.4f, 0.5f}), 0, 112, 224))
        << "and empty after";
    EXPECT_TRUE(Near(At(challenges, card + "0/Reward Btn", {0.5f, 0.05f}), 180, 48, 241))
        << "an unlocked reward";

    // Collected: the green tick at the end of the numbers, and only the card's white beside the
    // greyed button, where a green circle used to peek out from behind it.
    ASSERT_EQ(Run("tap " + card + "0/Reward Btn")["ok"], true);
    Step(10);
    const rt::Image collected = Shot("daily-challenge-collected.png");
    EXPECT_TRUE(Near(At(collected, card + "0/Progress/Rewarded", {0.5f, 0.9f}), 0, 160, 32)) << "the tick";
    EXPECT_TRUE(Near(At(collected, card + "0/Reward Btn", {-0.06f, 0.27f}), 255, 255, 255))
        << "beside the collected reward";

    Run("key escape");
    Step(SettleFrames);
    ASSERT_EQ(Run("tap Daily Reward Btn")["hit"], "Daily Reward Btn");
    Step(20);
    ASSERT_EQ(Run("tap Daily Reward Panel/Content/Reward Content Item 1/Content Btn")["ok"], true);
    Step(30);
    const rt::Image rewards = Shot("daily-reward.png");
    const std::string reward = "Daily Reward Panel/Content/Reward Content Item ";
    EXPECT_TRUE(Near(At(rewards, reward + "0/Content Btn", {0.9f, 0.5f}), 180, 48, 241)) << "ready";
    EXPECT_FALSE(Near(At(rewards, reward + "1/Content Btn", {0.9f, 0.5f}), 180, 48, 241)) << "waiting";

    // No desktop in tests: a due reminder comes up in the banner at the next home screen.
    Run("key escape");
    Data().SetNotificationPermissionType(KZNotificationPermissionType::Permission);
    KZNotificationManager::Instance()->AddDailyRewardLocalNotificationIfPossible(1, 64800.0f);
    clock.AdvanceSeconds(64800.0);
    Step(2);
    KZGameManager::Instance()->StartHomeBeginState();
    Step(SettleFrames);
    ASSERT_TRUE(KZUIReminderBanner::Instance()->IsShown());
    const rt::Image banner = Shot("daily-reminder-banner.png");
    EXPECT_TRUE(Near(At(banner, "Reminder Banner/Face", {0.5f, 0.9f}), 44, 48, 84)) << "the dark banner";
}

}  // namespace
