// The daily screens drawn for real (hidden GL context): the challenge cards with their bar
// colours, the reward cards, the home badges and the game's own reminder banner.
// Set RT_UI_SHOT_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "DailyGameFixture.h"
#include "daily/KZNotificationManager.h"
#include "daily/KZUIReminderBanner.h"
#include "platform/render/PngFile.h"
#include "platform/render/ShotCommand.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace {

class DailyScreenshotTest : public DailyGameFixture {
protected:
    void SetUp() override {
        PresetChallenges("0,4", 100);
        Launch();
        if (!game->GetEngine().GetBackend().AcquireRenderer())
            GTEST_SKIP() << "no GL context: " << game->GetEngine().GetBackend().RendererProblem();
        rt::AddShotCommand(*driver, game->GetEngine());
    }
    rt::Image Shot(const std::string& name) {
        const std::filesystem::path file = dir / name;
        EXPECT_EQ(Run("shot " + file.string())["ok"], true);
        rt::Image image;
        std::string why;
        EXPECT_TRUE(rt::LoadPng(file, image, &why)) << why;
        if (const char* keep = std::getenv("RT_UI_SHOT_DIR"))
            std::filesystem::copy_file(file, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        return image;
    }
    // The colour at a point of an element (fractions of its rectangle).
    rt::Color32 At(const rt::Image& image, const std::string& path, glm::vec2 fraction = glm::vec2(0.5f)) {
        rt::Node* node = game->GetUi().FindElement(path);
        EXPECT_NE(node, nullptr) << path;
        if (node == nullptr) return {};
        glm::vec2 corners[4];
        node->GetComponent<rt::RectTransform>()->GetViewCorners(corners);
        const glm::vec2 p = glm::mix(glm::mix(corners[0], corners[3], fraction.x),
                                     glm::mix(corners[1], corners[2], fraction.x), fraction.y);
        return image.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    static ::testing::AssertionResult Near(rt::Color32 c, int r, int g, int b) {
        if (std::abs(c.r - r) < 14 && std::abs(c.g - g) < 14 && std::abs(c.b - b) < 14)
            return ::testing::AssertionSuccess() << "near";
        return ::testing::AssertionFailure()
               << "the colour is " << int(c.r) << ", " << int(c.g) << ", " << int(c.b);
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
