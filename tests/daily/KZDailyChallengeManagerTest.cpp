// Daily challenges: the draw and its stored order, the goals, the progress rules and the day
// change, on a whole game with a calendar clock the test sets.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "DailyGameFixture.h"
#include "daily/KZDailyChallengeManager.h"
#include "daily/KZUIDailyChallengeNextContainer.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Random.h"

namespace {

using Type = KZChallengeType;
using State = KZChallengeState;

// The goal table: fixed results at the ends of each random range (scripted draws), and the
// whole range of ScoreDailyBest for a best score of 1000 (free draws).
TEST(KZDailyChallengeGoalTest, GoalsFollowTheTableAtTheEndsOfTheirRanges) {
    struct Case {
        Type type;
        int level, best;
        double draw;
        int goal;
    };
    const Case cases[] = {
        // A level-0 player with best 0: whatever is drawn.
        {Type::ScoreDailyTotal, 0, 0, 49, 500},
        {Type::ScoreDailyBest, 0, 0, 0.9, 90},
        {Type::CoinPlayTotal, 0, 0, 0.3, 2},
        {Type::AccelDailyTotal, 0, 0, 2.0, 100},
        {Type::BrakeDailyTotal, 0, 0, 3.0, 150},
        {Type::ContinueDailyTotal, 0, 0, 3, 3},
        {Type::ScoreDailyTotal, 10, 0, 30, 800},
        {Type::ScoreDailyTotal, 10, 0, 49, 990},
        {Type::ScoreDailyBest, 5, 1000, 0.7, 800},
        {Type::ScoreDailyBest, 5, 1000, 0.9, 1000},
        // 100 above 0.9 of a small best is capped at best + 10.
        {Type::ScoreDailyBest, 5, 200, 0.9, 210},
        {Type::CoinPlayTotal, 20, 0, 0.3, 8},
        {Type::AccelDailyTotal, 20, 0, 2.0, 140},
        {Type::BrakeDailyTotal, 20, 0, 3.0, 210},
    };
    for (const Case& c : cases) {
        rt::Random::ClearScripted();
        rt::Random::PushScripted(c.draw);
        EXPECT_EQ(KZDailyChallengeManager::DrawGoal(c.type, c.level, c.best), c.goal)
            << ToString(c.type) << " level " << c.level << " best " << c.best << " draw " << c.draw;
    }
    rt::Random::ClearScripted();
    rt::Random::Seed(3);
    std::set<int> continues;
    for (int i = 0; i < 300; ++i) {
        const int best = KZDailyChallengeManager::DrawGoal(Type::ScoreDailyBest, 7, 1000);
        ASSERT_GE(best, 800);
        ASSERT_LE(best, 1000);
        EXPECT_EQ(KZDailyChallengeManager::DrawGoal(Type::ScoreDailyBest, 0, 0), 90);
        continues.insert(KZDailyChallengeManager::DrawGoal(Type::ContinueDailyTotal, 7, 1000));
    }
    EXPECT_EQ(continues, (std::set<int>{2, 3}));
}

TEST(KZDailyChallengeGoalTest, DayNumberTurnsAtLocalMidnight) {
    using rt::LocalClock;
    EXPECT_EQ(KZDailyChallengeManager::DayNumber(LocalClock::TicksFromLocalDate(1970, 1, 1)), 0);
    EXPECT_EQ(KZDailyChallengeManager::DayNumber(LocalClock::TicksFromLocalDate(1970, 1, 1, 23, 59, 59)), 0);
    EXPECT_EQ(KZDailyChallengeManager::DayNumber(LocalClock::TicksFromLocalDate(1970, 1, 2)), 1);
    EXPECT_EQ(KZDailyChallengeManager::DayNumber(LocalClock::TicksFromLocalDate(2024, 10, 31, 12)), 20027);
}

TEST(KZDailyChallengeGoalTest, CountdownToMidnightReadsHoursMinutesSecondsLeft) {
    using rt::LocalClock;
    EXPECT_EQ(KZUIDailyChallengeNextContainer::RemainingTimeText(
                  LocalClock::TicksFromLocalDate(2024, 3, 9, 13, 5, 20)),
              "10:54:39");
    EXPECT_EQ(KZUIDailyChallengeNextContainer::RemainingTimeText(LocalClock::TicksFromLocalDate(2024, 3, 9)),
              "23:59:59");
    EXPECT_EQ(KZUIDailyChallengeNextContainer::RemainingTimeText(
                  LocalClock::TicksFromLocalDate(2024, 3, 9, 23, 59, 59)),
              "00:00:00");
}

class KZDailyChallengeManagerTest : public DailyGameFixture {};

// First launch: two different types drawn, stored in draw order, Ongoing at 0, and a start event
// for each at the first home screen.
TEST_F(KZDailyChallengeManagerTest, FirstLaunchDrawsTwoDifferentTypesAndReportsTwoStarts) {
    Launch();
    const auto types = Daily().arrTodayChallengeType();
    EXPECT_NE(types[0], types[1]);
    for (Type type : types) {
        EXPECT_EQ(Daily().GetChallengeState(type), State::Ongoing) << ToString(type);
        EXPECT_EQ(Daily().GetChallengeOngoingValue(type), 0);
        EXPECT_EQ(Prefs().GetInt("daily_c_og" + std::string(ToString(type)), -5), 0);
        EXPECT_EQ(Prefs().GetInt("daily_c_gl" + std::string(ToString(type)), -5),
                  Daily().GetChallengeGoalValue(type));
    }
    EXPECT_EQ(Prefs().GetString("daily_c_to"),
              std::to_string(static_cast<int>(types[0])) + "," + std::to_string(static_cast<int>(types[1])));
    EXPECT_EQ(Prefs().GetInt("daily_c_d", -1), KZDailyChallengeManager::DayNumber(clock.NowTicks()));
    int others = 0;
    for (int i = 0; i < KZDailyChallengeManager::TypeCount; ++i)
        if (Daily().GetChallengeState(static_cast<Type>(i)) == State::None) ++others;
    EXPECT_EQ(others, 4);
    ASSERT_EQ(analytics.events.size(), 2u);
    EXPECT_EQ(analytics.events[0],
              "Progress ChallengeType=" + std::string(ToString(std::min(types[0], types[1]))) +
                  " UserLevel=" + std::to_string(Data().GetUserLevel()));
    // A relaunch the same day loads the same pair and reports the starts again (no progress yet).
    Launch();
    EXPECT_EQ(Daily().arrTodayChallengeType(), types);
    EXPECT_EQ(Count("Progress"), 2);
}

// The score total counts each point once: 300 + 400 = 700, and a run of 300 that dies,
// continues and ends at 450 adds 450, not 750. The continue itself counts too.
TEST_F(KZDailyChallengeManagerTest, ScoreTotalAddsRunsAndCountsAContinuedRunOnce) {
    PresetChallenges("0,3", 5000);
    Launch();
    KZGameManager& flow = *KZGameManager::Instance();
    auto endRun = [&](int score) {
        Data().StartHomeEndState();  // clears the run score
        Data().AddCurrentScore(score);
        Daily().StartPlayEndState();
    };
    endRun(300);
    endRun(400);
    EXPECT_EQ(Daily().GetChallengeOngoingValue(Type::ScoreDailyTotal), 700);
    EXPECT_EQ(Prefs().GetInt("daily_c_ogScoreDailyTotal", 0), 700);

    endRun(300);  // dies at 300
    flow.continueCount = 1;
    Daily().StartPlayBeginState();
    EXPECT_EQ(Daily().GetChallengeOngoingValue(Type::ContinueDailyTotal), 1);
    Data().AddCurrentScore(150);  // the continued run ends at 450
    Daily().StartPlayEndState();
    EXPECT_EQ(Daily().GetChallengeOngoingValue(Type::ScoreDailyTotal), 700 + 450);
    EXPECT_EQ(Prefs().GetInt("daily_c_ogContinueDailyTotal", 0), 1);
}

// Running 40 s in one play and 70 s in the next gives 40 and then 110, kept through a relaunch
// and counted on from there.
TEST_F(KZDailyChallengeManagerTest, RunningTimeAddsUpAcrossPlaysAndSurvivesARelaunch) {
    PresetChallenges("4,5");
    Launch();
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i)
            Daily().UpdateAccel();  // each adds the frame time, 1/60 s
        Daily().StartPlayEndState();
    };
    run(40 * 60);
    EXPECT_EQ(Daily().GetChallengeOngoingValue(Type::AccelDailyTotal), 40);
    run(70 * 60);
    EXPECT_EQ(Daily().GetChallengeOngoingValue(Type::AccelDailyTotal), 110);
    EXPECT_EQ(Daily().GetChallengeOngoingValue(Type::BrakeDailyTotal), 0);

    Launch();
    EXPECT_EQ(Daily().GetChallengeOngoingValue(Type::AccelDailyTotal), 110);
    run(90);
    EXPECT_EQ(Daily().GetChallengeOngoingValue(Type::AccelDailyTotal), 111);
}

// The best-score challenge keeps the best run; reaching a goal makes it Success once, stores it
// and reports it.
TEST_F(KZDailyChallengeManagerTest, BestScoreKeepsTheBestRunAndReachingTheGoalSucceedsOnce) {
    PresetChallenges("1,0");  // goals 1000
    Launch();
    analytics.events.clear();
    auto endRun = [&](int score) {
        Data().StartHomeEndState();
        Data().AddCurrentScore(score);
        Daily().StartPlayEndState();
    };
    endRun(600);
    endRun(200);
    EXPECT_EQ(Daily().GetChallengeOngoingValue(Type::ScoreDailyBest), 600);
    EXPECT_EQ(Daily().GetChallengeState(Type::ScoreDailyTotal), State::Ongoing);
    endRun(1200);
    EXPECT_EQ(Daily().GetChallengeState(Type::ScoreDailyBest), State::Success);
    EXPECT_EQ(Daily().GetChallengeState(Type::ScoreDailyTotal), State::Success);
    EXPECT_EQ(Prefs().GetInt("daily_c_stScoreDailyBest", -1), 1);
    EXPECT_EQ(Count("Progress ChallengeType=ScoreDailyBest"), 1);
    endRun(1500);  // nothing more for a reached challenge
    EXPECT_EQ(Daily().GetChallengeOngoingValue(Type::ScoreDailyBest), 1200);
    EXPECT_EQ(Count("Progress"), 2);
}

// Coins count only when received during play, the most of one run (continues included);
// coins on the home screen never count.
TEST_F(KZDailyChallengeManagerTest, OnlyCoinsReceivedDuringPlayCountForTheRun) {
    PresetChallenges("2,4");
    Launch();
    Data().AddCoin(50);  // on the home screen (a daily reward, the shop)
    EXPECT_EQ(Daily().GetChallengeOngoingValue(Type::CoinPlayTotal), 0);

    // A real run: the coins reach the challenge through the data manager while playing (not the
    // first run ever, which opens with the tutorial and its paused time).
    Data().SetPlayCountAllTime(5);
    ASSERT_EQ(Run("tap Infinity Btn")["ok"], true);
    ASSERT_TRUE(StepUntil(300, [] { return KZGameManager::Instance()->currGameState == KZGameState::Play; }));
    Data().AddCoin(2);
    EXPECT_EQ(Daily().GetChallengeOngoingValue(Type::CoinPlayTotal), 2);
    // The run goes on after a continue: its coins add to the same run.
    KZGameManager::Instance()->continueCount = 1;
    Daily().StartPlayBeginState();
    Data().AddCoin(1);
    EXPECT_EQ(Daily().GetChallengeOngoingValue(Type::CoinPlayTotal), 3);
    // Running in play is counted by the cube's own calls.
    Run("hold right");
    Step(60);
    Run("release right");
    EXPECT_GT(Daily().usingAccelDailyTotalTime, 0.5);
    // A new run after the home screen starts from nothing and keeps the better one.
    Daily().StartHomeBeginState();
    Daily().UpdatePlayCoin(2);
    EXPECT_EQ(Daily().GetChallengeOngoingValue(Type::CoinPlayTotal), 3);
}

// Past midnight in play the old pair stays until the next home screen, which draws a new one;
// a clock set back never draws, one set forward draws at the next start.
TEST_F(KZDailyChallengeManagerTest, TheDayChangesAtTheNextHomeScreenAndNeverBackwards) {
    clock.SetTicks(rt::LocalClock::TicksFromLocalDate(2024, 10, 31, 23, 59, 0));
    PresetChallenges("0,1");
    Launch();
    const int64_t today = KZDailyChallengeManager::DayNumber(clock.NowTicks());
    clock.AdvanceSeconds(120);  // midnight passes during a run
    Data().AddCurrentScore(50);
    Daily().StartPlayEndState();
    EXPECT_EQ(Daily().GetChallengeOngoingValue(Type::ScoreDailyTotal), 50);
    EXPECT_EQ(Prefs().GetInt("daily_c_d", -1), today);
    Daily().StartHomeBeginState();
    EXPECT_EQ(Prefs().GetInt("daily_c_d", -1), today + 1);
    for (Type type : Daily().arrTodayChallengeType()) {
        EXPECT_EQ(Daily().GetChallengeState(type), State::Ongoing);
        EXPECT_EQ(Daily().GetChallengeOngoingValue(type), 0);
    }
    const std::string order = Prefs().GetString("daily_c_to");

    clock.AdvanceSeconds(-86400.0);  // set back a day
    Launch();
    Daily().StartHomeBeginState();
    EXPECT_EQ(Prefs().GetInt("daily_c_d", -1), today + 1);
    EXPECT_EQ(Prefs().GetString("daily_c_to"), order);

    clock.AdvanceSeconds(3 * 86400.0);  // and forward past the stored day
    Launch();
    EXPECT_EQ(Prefs().GetInt("daily_c_d", -1), today + 3);
}

// A clock set years ahead and then back: the far day counts as today (said once), and the next
// day draws as usual.
TEST_F(KZDailyChallengeManagerTest, ADayFarAheadOfTheClockCountsAsToday) {
    const int64_t today = KZDailyChallengeManager::DayNumber(clock.NowTicks());
    clock.AdvanceSeconds(3650 * 86400.0);
    Launch();
    EXPECT_EQ(Prefs().GetInt("daily_c_d", -1), today + 3650);
    const std::string order = Prefs().GetString("daily_c_to");

    clock.AdvanceSeconds(-3650 * 86400.0);
    rt::LogCapture log;
    Launch();
    Daily().StartHomeBeginState();
    Daily().StartHomeBeginState();
    EXPECT_EQ(Prefs().GetInt("daily_c_d", -1), today);
    EXPECT_EQ(Prefs().GetString("daily_c_to"), order);
    int told = 0;
    for (const auto& line : log.Lines())
        told += line.text.find("days ahead") != std::string::npos ? 1 : 0;
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Warning, "3650 days ahead"));

    clock.AdvanceSeconds(86400.0);
    Daily().StartHomeBeginState();
    EXPECT_EQ(Prefs().GetInt("daily_c_d", -1), today + 1);
}

// Whatever the order text holds, a damaged one leads to a fresh draw at start-up.
TEST_F(KZDailyChallengeManagerTest, ADamagedOrderTextDrawsAfresh) {
    Launch();
    for (const char* damaged : {"", "3", "3,0,1", "3,x", "6,0", "-1,2", "1,", " 1,2"}) {
        Prefs().SetString("daily_c_to", damaged);
        Daily().Create();
        const std::string order = Prefs().GetString("daily_c_to");
        EXPECT_EQ(order.size(), 3u) << "after \"" << damaged << "\": " << order;
        EXPECT_NE(Daily().arrTodayChallengeType()[0], Daily().arrTodayChallengeType()[1]);
    }
    Prefs().SetString("daily_c_to", "5,2");
    Daily().Create();
    EXPECT_EQ(Daily().arrTodayChallengeType()[0], Type::BrakeDailyTotal);
    EXPECT_EQ(Daily().arrTodayChallengeType()[1], Type::CoinPlayTotal);
}

}  // namespace
