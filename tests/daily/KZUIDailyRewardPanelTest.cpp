// The daily reward screen: three rewards on their timers, the time texts, collecting, the
// permission prompt and the reminder switches, and the home badge waiting for the first one.
#include <gtest/gtest.h>

#include <filesystem>

#include "DailyGameFixture.h"
#include "daily/KZUIDailyRewardContentBtn.h"
#include "daily/KZUIDailyRewardContentContainer.h"
#include "daily/KZUIDailyRewardContentItem.h"
#include "daily/KZUIDailyRewardContentItemNotiBtn.h"
#include "daily/KZUIDailyRewardPanel.h"
#include "platform/scene/Node.h"
#include "platform/services/EmbeddedLocalNotificationService.h"
#include "platform/services/Localization.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "ui/KZUIFocusEffectBg.h"
#include "ui/home/KZUIHomeMenuDailyRewardBtn.h"

namespace {

TEST(KZUIDailyRewardTimeTextTest, WholePartsWithTheirUnits) {
    rt::Localization& words = rt::Localization::Current();
    words.EnsureLoaded();
    ASSERT_TRUE(words.SetCurrentLanguage("English"));
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{0.0f, "0s"},          {42.0f, "42s"},       {59.9f, "59s"},        {60.0f, "1m 0s"},
                 {307.0f, "5m 7s"},     {3599.0f, "59m 59s"}, {3600.0f, "1h 0m"},    {64740.0f, "17h 59m"},
                 {86399.0f, "23h 59m"}, {86400.0f, "1d 0h"},  {604799.0f, "6d 23h"}, {-5.0f, "0s"}};
    for (const auto& c : cases)
        EXPECT_EQ(KZUIDailyRewardContentItem::GetStringTime(c.seconds), c.text) << c.seconds;
}

// A Russian player read "3h 59m": the units are the language's, the numbers the game's.
TEST(KZUIDailyRewardTimeTextTest, TheUnitsAreTheLanguages) {
    rt::Localization& words = rt::Localization::Current();
    words.EnsureLoaded();
    const struct {
        const char* language;
        float seconds;
        const char* text;
    } cases[] = {{"Русский", 42.0f, "42с"},         {"Русский", 307.0f, "5мин 7с"},
                 {"Русский", 14340.0f, "3ч 59мин"}, {"Русский", 604799.0f, "6д 23ч"},
                 {"Français", 604799.0f, "6j 23h"}, {"Deutsch", 604799.0f, "6T 23h"},
                 {"Español", 307.0f, "5min 7s"},    {"Português (Brasil)", 14340.0f, "3h 59min"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(words.SetCurrentLanguage(c.language)) << c.language;
        EXPECT_EQ(KZUIDailyRewardContentItem::GetStringTime(c.seconds), c.text) << c.language;
    }
    EXPECT_TRUE(words.MissingTerms().empty());
    ASSERT_TRUE(words.SetCurrentLanguage("English"));
}

class KZUIDailyRewardPanelTest : public DailyGameFixture {
protected:
    KZUIDailyRewardContentItem& Card(int i) {
        return *KZUIDailyRewardContentContainer::Instance()->arrContentItem[i];
    }
    rt::Node* Prompt() { return KZUIDailyRewardPanel::Instance()->notiPermissionContainerObj; }
    void Open() {
        ASSERT_EQ(Run("tap Daily Reward Btn")["hit"], "Daily Reward Btn");
        Step(20);
    }
    void Collect(int i) {
        ASSERT_EQ(Run("tap Daily Reward Panel/Content/Reward Content Item " + std::to_string(i) +
                      "/Content Btn")["ok"],
                  true);
    }
    int Scheduled() {
        return static_cast<rt::EmbeddedLocalNotificationService*>(rt::LocalNotificationService::Current())
            ->ScheduledCount();
    }
    std::string Id(int i) {
        return Data().GetLocalNotificationId("notiLocalId_" + std::to_string(i)).value_or("");
    }
};

// A new install: three ready cards with their highlights, the prompt up, no switches, and the
// home badge right after a frame.
TEST_F(KZUIDailyRewardPanelTest, ANewInstallHasEverythingReadyAndAsksForReminders) {
    Launch();
    Step(40);
    EXPECT_TRUE(KZUIHomeMenuDailyRewardBtn::Instance()->IsRewardNotiShown());
    Open();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Card(i).contentBtn->isDelayFinished) << i;
        EXPECT_EQ(Card(i).contentBtn->img->color, KZUIDailyRewardContentBtn::ReadyColor);
        EXPECT_TRUE(Card(i).coinFocusEffectBg->GetNode()->ActiveSelf());
        EXPECT_FALSE(Card(i).itemNotiBtn->GetNode()->ActiveSelf());
        EXPECT_FALSE(Card(i).contentBtn->iconADImg->Enabled());
    }
    EXPECT_EQ(Card(2).rewardCountText->text, "+ 300");
    EXPECT_TRUE(Prompt()->ActiveSelf());
}

// Collecting reward 1 at 12:00 pays 100, shows 17h 59m a minute later and is ready at 06:00 the
// next day; a tap while it waits pays nothing.
TEST_F(KZUIDailyRewardPanelTest, ACollectedRewardCountsDownAndComesBack) {
    Launch();
    Open();
    const int coins = Data().GetCurrCoin();
    Collect(1);
    EXPECT_EQ(Data().GetCurrCoin(), coins + 100);
    EXPECT_EQ(Data().GetDailyRewardStartDate("dailyRewardDate_1"), clock.NowTicks());
    clock.AdvanceSeconds(60);
    Step(20);
    EXPECT_FALSE(Card(1).contentBtn->isDelayFinished);
    EXPECT_EQ(Card(1).contentBtn->img->color, KZUIDailyRewardContentBtn::WaitingColor);
    EXPECT_EQ(Card(1).timeText->text, "17h 59m");
    Collect(1);
    EXPECT_EQ(Data().GetCurrCoin(), coins + 100);
    clock.SetTicks(rt::LocalClock::TicksFromLocalDate(2024, 11, 1, 5, 59, 59));
    Step(20);
    EXPECT_FALSE(Card(1).contentBtn->isDelayFinished);
    clock.SetTicks(rt::LocalClock::TicksFromLocalDate(2024, 11, 1, 6, 0, 0));
    Step(20);
    EXPECT_TRUE(Card(1).contentBtn->isDelayFinished);
    EXPECT_TRUE(Card(0).contentBtn->isDelayFinished);
}

// Collected with the clock ten years ahead, then the clock set back: the stored date counts as
// now (said once), the card counts down the reward's own wait, and the reward comes back after it.
// A date a day ahead (a clock set back a little) stays as it is.
TEST_F(KZUIDailyRewardPanelTest, ADateFarAheadOfTheClockCountsAsNow) {
    const int64_t realNow = clock.NowTicks();
    clock.AdvanceSeconds(3650 * 86400.0);
    Launch();
    Open();
    Collect(2);
    Collect(0);
    driver.reset();
    game.reset();
    clock.SetTicks(realNow);
    rt::LogCapture log;
    Launch();
    Open();
    Step(20);
    EXPECT_EQ(Data().GetDailyRewardStartDate("dailyRewardDate_2"), realNow);
    EXPECT_EQ(Data().GetDailyRewardStartDate("dailyRewardDate_0"), realNow);
    EXPECT_EQ(Card(2).timeText->text, "7d 0h");
    int told = 0;
    for (const auto& line : log.Lines())
        told += line.text.find("daily reward date") != std::string::npos ? 1 : 0;
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Warning, "3650 days ahead of the clock"));
    clock.AdvanceSeconds(7 * 86400.0);
    Step(20);
    EXPECT_TRUE(Card(2).contentBtn->isDelayFinished);

    Data().SetDailyRewardStartDate("dailyRewardDate_1", clock.NowTicks() + rt::LocalClock::TicksPerDay);
    EXPECT_EQ(Data().GetDailyRewardStartDate("dailyRewardDate_1"),
              clock.NowTicks() + rt::LocalClock::TicksPerDay);
}

// Yes with reward 0 ready and 1, 2 waiting schedules two reminders and shows three switches on;
// switching 2 off and on leaves exactly one reminder for it, at its remaining time.
TEST_F(KZUIDailyRewardPanelTest, AllowingRemindersSchedulesTheWaitingOnesAndTheSwitchesReplaceThem) {
    Launch();
    Open();
    Collect(1);
    Collect(2);
    EXPECT_EQ(Scheduled(), 0);  // not allowed yet
    clock.AdvanceSeconds(600);
    ASSERT_EQ(Run("tap Yes Btn")["ok"], true);
    EXPECT_FALSE(Prompt()->ActiveSelf());
    EXPECT_EQ(Data().GetNotificationPermissionType(), KZNotificationPermissionType::Permission);
    EXPECT_EQ(Scheduled(), 2);
    EXPECT_EQ(Id(0), "");
    EXPECT_NE(Id(1), "");
    EXPECT_NE(Id(2), "");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Card(i).itemNotiBtn->GetNode()->ActiveSelf());
        EXPECT_TRUE(Card(i).itemNotiBtn->turnOnObj->ActiveSelf());
    }
    const std::string first = Id(2);
    ASSERT_EQ(Run("tap Daily Reward Panel/Content/Reward Content Item 2/Noti Btn")["ok"], true);
    EXPECT_FALSE(Data().IsTurnOnDailyRewardDelay("notiDRTOO_2"));
    EXPECT_TRUE(Card(2).itemNotiBtn->turnOffObj->ActiveSelf());
    EXPECT_EQ(Scheduled(), 1);
    ASSERT_EQ(Run("tap Daily Reward Panel/Content/Reward Content Item 2/Noti Btn")["ok"], true);
    EXPECT_EQ(Scheduled(), 2);
    EXPECT_NE(Id(2), first);
    // The one left for reward 2 falls due at its remaining time, not a full week from now (reward
    // 1's went long before).
    auto* service =
        static_cast<rt::EmbeddedLocalNotificationService*>(rt::LocalNotificationService::Current());
    service->Update(clock.NowTicks() +
                    static_cast<int64_t>(604800 - 600 - 1) * rt::LocalClock::TicksPerSecond);
    EXPECT_EQ(Scheduled(), 1);
    service->Update(clock.NowTicks() + static_cast<int64_t>(604800 - 600) * rt::LocalClock::TicksPerSecond);
    EXPECT_EQ(Scheduled(), 0);
    // The prompt stays away for good; the switches come back with the screen after a relaunch.
    Launch();
    EXPECT_FALSE(Prompt()->ActiveSelf());
}

// A shortened wait (the rewarded-video payout, which the screen itself never offers) counts the
// time text down to the new remaining time and goes on from there, or shows the reward ready.
TEST_F(KZUIDailyRewardPanelTest, AShortenedWaitCountsDownToTheNewTimeOrShowsTheRewardReady) {
    Launch();
    Open();
    Collect(0);
    Collect(2);
    clock.AdvanceSeconds(60);
    Step(20);
    EXPECT_EQ(Card(0).timeText->text, "3h 59m");
    Data().ReduceDailyRewardRemnantTime("dailyRewardDate_0", 3600.0f);
    Card(0).DidCompleteRewardVideoAD();
    Step(30);
    EXPECT_GT(Card(0).timeText->GetNode()->LocalScale().y, 1.05f) << "the time text grows while it counts";
    Step(90);
    EXPECT_EQ(Card(0).timeText->text, "2h 59m");
    EXPECT_NEAR(Card(0).timeText->GetNode()->LocalScale().y, 1.0f, 1e-4f);
    EXPECT_FALSE(Card(0).contentBtn->isDelayFinished);
    Data().ReduceDailyRewardRemnantTime("dailyRewardDate_2", 604800.0f);
    Card(2).DidCompleteRewardVideoAD();
    EXPECT_TRUE(Card(2).contentBtn->isDelayFinished);
}

// With every reward collected the badge waits for the smallest remaining time (4 h) and shows
// then, without any other event.
TEST_F(KZUIDailyRewardPanelTest, TheHomeBadgeWaitsForTheFirstRewardToBeReady) {
    Launch();
    Open();
    for (int i = 0; i < 3; ++i)
        Collect(i);
    Run("key escape");
    Step(40);
    KZUIHomeMenuDailyRewardBtn& badge = *KZUIHomeMenuDailyRewardBtn::Instance();
    EXPECT_FALSE(badge.IsRewardNotiShown());
    clock.AdvanceSeconds(4 * 3600 - 10);
    Step(120);
    EXPECT_FALSE(badge.IsRewardNotiShown());
    clock.AdvanceSeconds(10);
    Step(90);
    EXPECT_TRUE(badge.IsRewardNotiShown());
    EXPECT_TRUE(badge.notiIconObj->ActiveSelf());
}

}  // namespace
