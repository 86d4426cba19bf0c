// The daily challenge screen and the home badge: cards filled from today's challenges, bars and
// colours by state, collecting the reward, and the countdown to midnight.
#include <gtest/gtest.h>

#include "DailyGameFixture.h"
#include "daily/KZUIDailyChallengeContentContainer.h"
#include "daily/KZUIDailyChallengeContentItem.h"
#include "daily/KZUIDailyChallengeContentItemProgress.h"
#include "daily/KZUIDailyChallengeItemRewardBtn.h"
#include "daily/KZUIDailyChallengePanel.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "ui/ViewLayoutCheck.h"
#include "ui/home/KZUIHomeMenuDailyChallengeBtn.h"

namespace {

using Type = KZChallengeType;
using State = KZChallengeState;

class KZUIDailyChallengePanelTest : public DailyGameFixture {
protected:
    KZUIDailyChallengeContentItem& Card(int k) {
        return *KZUIDailyChallengeContentContainer::Instance()->arrContentItem[k];
    }
    KZUIDailyChallengeContentItemProgress& Progress(int k) { return *Card(k).challengeProgress; }
    std::string Shown(int k) {
        return Progress(k).ongoingValueText->text + Progress(k).targetValueText->text;
    }
    void BackHome() {
        KZGameManager::Instance()->StartHomeBeginState();
        Step(SettleFrames);
    }
    void Open() {
        ASSERT_EQ(Run("tap Daily Challenge Btn")["hit"], "Daily Challenge Btn");
        Step(30);
    }
};

// A challenge finished in play: the badge pulses at home, the card shows goal / goal on a yellow
// bar with its reward unlocked; collecting pays 100, turns the bar green, shows the mark and the
// badge goes at the next home screen.
TEST_F(KZUIDailyChallengePanelTest, AFinishedChallengeIsShownCollectedAndTheBadgeFollows) {
    PresetChallenges("4,1");  // goals 1000
    clock.SetTicks(rt::LocalClock::TicksFromLocalDate(2024, 10, 31, 13, 5, 20));
    Launch();
    KZUIHomeMenuDailyChallengeBtn& badge = *KZUIHomeMenuDailyChallengeBtn::Instance();
    EXPECT_FALSE(badge.IsRewardNotiShown());
    Open();
    EXPECT_EQ(Card(0).descTerm, "Daily Challenge AccelDailyTotal");
    EXPECT_EQ(Card(0).descLocalize->text, "Run (hold right) today");
    EXPECT_EQ(Shown(0), "0 / 1000 sec");
    EXPECT_EQ(Shown(1), "0 / 1000");
    EXPECT_EQ(Progress(0).barImg->color, KZUIDailyChallengeContentItemProgress::OngoingColor);
    EXPECT_TRUE(Card(0).rewardBtn->GetNode()->Find("Fg")->ActiveSelf());
    // The countdown at 13:05:20.
    EXPECT_EQ(KZUIDailyChallengePanel::Instance()
                  ->GetNode()
                  ->Find("Next Challenge/Time Text")
                  ->GetComponent<rt::Text>()
                  ->text,
              "10:54:39");
    Run("key escape");
    Step(30);

    // 1300 points in one run: the best-score challenge is reached (and shown as its goal).
    Data().AddCurrentScore(1300);
    Daily().StartPlayEndState();
    EXPECT_EQ(Daily().GetChallengeState(Type::ScoreDailyBest), State::Success);
    EXPECT_EQ(badge.rewardNotiCount, 1);
    BackHome();
    EXPECT_TRUE(badge.IsRewardNotiShown());
    EXPECT_TRUE(badge.notiIconObj->ActiveSelf());

    Open();
    EXPECT_EQ(Shown(1), "1000 / 1000");
    EXPECT_FLOAT_EQ(Progress(1).barImg->fillAmount, 1.0f);
    EXPECT_EQ(Progress(1).barImg->color, KZUIDailyChallengeContentItemProgress::SuccessColor);
    EXPECT_FALSE(Card(1).rewardBtn->GetNode()->Find("Fg")->ActiveSelf());
    // The locked card answers nothing; the reached one pays once.
    const int coins = Data().GetCurrCoin();
    ASSERT_EQ(Run("tap Daily Challenge Panel/Content/Challenge Item 0/Reward Btn")["ok"], true);
    EXPECT_EQ(Data().GetCurrCoin(), coins);
    ASSERT_EQ(Run("tap Daily Challenge Panel/Content/Challenge Item 1/Reward Btn")["ok"], true);
    EXPECT_EQ(Data().GetCurrCoin(), coins + 100);
    EXPECT_EQ(Daily().GetChallengeState(Type::ScoreDailyBest), State::End);
    EXPECT_EQ(Prefs().GetInt("daily_c_stScoreDailyBest", -1), 2);
    EXPECT_EQ(Progress(1).barImg->color, KZUIDailyChallengeContentItemProgress::EndColor);
    EXPECT_TRUE(Progress(1).rewardedObj->ActiveSelf());
    // The green tick stands clear of the greyed button: it used to sit half behind it.
    const ui_test::CanvasBox tick = ui_test::CanvasBoxOf(*Progress(1).rewardedObj);
    const ui_test::CanvasBox button = ui_test::CanvasBoxOf(*Card(1).rewardBtn->GetNode());
    EXPECT_TRUE(tick.max.x <= button.min.x || tick.min.x >= button.max.x || tick.max.y <= button.min.y ||
                tick.min.y >= button.max.y)
        << "the tick spans x " << tick.min.x << " to " << tick.max.x << ", the button " << button.min.x
        << " to " << button.max.x;
    ASSERT_EQ(Run("tap Daily Challenge Panel/Content/Challenge Item 1/Reward Btn")["ok"], true);
    EXPECT_EQ(Data().GetCurrCoin(), coins + 100);
    EXPECT_EQ(badge.rewardNotiCount, 0);

    Run("key escape");
    BackHome();
    EXPECT_FALSE(badge.IsRewardNotiShown());
}

// After a restart with a reached challenge waiting, the badge is there on the first home screen.
TEST_F(KZUIDailyChallengePanelTest, AWaitingRewardShowsTheBadgeRightAfterARestart) {
    PresetChallenges("2,3");
    Launch();
    Daily().SetStateSuccess(Type::CoinPlayTotal);
    Launch();
    Step(40);
    EXPECT_EQ(KZUIHomeMenuDailyChallengeBtn::Instance()->rewardNotiCount, 1);
    EXPECT_TRUE(KZUIHomeMenuDailyChallengeBtn::Instance()->IsRewardNotiShown());
}

// Progress above the goal is shown as the goal, with a full bar.
TEST_F(KZUIDailyChallengePanelTest, ProgressAboveTheGoalIsShownAsTheGoal) {
    Launch();
    KZUIDailyChallengeContentItemProgress& progress = Progress(0);
    progress.targetValueText->SetText("120");
    progress.SetChallengeOngoingValue(130, 120);
    EXPECT_EQ(progress.ongoingValueText->text + progress.targetValueText->text, "120 / 120");
    EXPECT_FLOAT_EQ(progress.barImg->fillAmount, 1.0f);
    progress.SetChallengeOngoingValue(35, 140);
    EXPECT_FLOAT_EQ(progress.barImg->fillAmount, 0.25f);
}

}  // namespace
