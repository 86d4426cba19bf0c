// The embedded game service's file: ranks by the standard competition rule, the top of a scope
// and the player's own row, the week a score belongs to, stored achievements, and two games
// writing to the same file at once.
#include "platform/services/GameServiceStore.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "data/TempDirectory.h"
#include "platform/core/LocalClock.h"

namespace game_service_store_test {
namespace {

constexpr const char* Board = "cubetrek.score";
// Sunday 3 January 2027 and the weeks around it, as local day numbers.
const int64_t ThisWeek =
    rt::GameServiceStore::WeekStartDay(rt::LocalClock::TicksFromLocalDate(2027, 1, 6, 12));
const int64_t LastWeek = ThisWeek - 7;

class GameServiceStoreTest : public ::testing::Test {
protected:
    GameServiceStoreTest() : store(dir.Path()) { store.Open(); }

    void Post(const std::string& player, int64_t score, int64_t week = ThisWeek, int64_t at = 0) {
        ASSERT_TRUE(store.SetPlayer(player, "Name " + player));
        ASSERT_TRUE(store.ReportScore(Board, player, score, week, at == 0 ? ++clock : at));
    }
    std::vector<rt::GameServiceScore> Top(int64_t scope, int count, const std::string& me,
                                          std::optional<rt::GameServiceScore>* own = nullptr) {
        std::vector<rt::GameServiceScore> top;
        std::optional<rt::GameServiceScore> mine;
        EXPECT_TRUE(store.LoadScores(Board, scope, count, me, top, mine));
        if (own != nullptr) *own = mine;
        return top;
    }

    TempDirectory dir;
    rt::GameServiceStore store;
    int64_t clock = 1000;
};

TEST(GameServiceWeekTest, WeeksStartOnSundayLocalTime) {
    using rt::LocalClock;
    const auto day = [](int y, int m, int d, int h = 0) {
        return (LocalClock::TicksFromLocalDate(y, m, d, h) - LocalClock::UnixEpochTicks) /
               LocalClock::TicksPerDay;
    };
    const int64_t sunday = day(2027, 1, 3);
    EXPECT_EQ(rt::GameServiceStore::WeekStartDay(LocalClock::TicksFromLocalDate(2027, 1, 3, 0)), sunday);
    EXPECT_EQ(rt::GameServiceStore::WeekStartDay(LocalClock::TicksFromLocalDate(2027, 1, 6, 15)), sunday)
        << "a Wednesday";
    EXPECT_EQ(rt::GameServiceStore::WeekStartDay(LocalClock::TicksFromLocalDate(2027, 1, 9, 23, 59, 59)),
              sunday)
        << "the Saturday's last second";
    EXPECT_EQ(rt::GameServiceStore::WeekStartDay(LocalClock::TicksFromLocalDate(2027, 1, 10, 0)), sunday + 7);
    // Across a year's end, and before 1970 (day numbers below zero).
    EXPECT_EQ(rt::GameServiceStore::WeekStartDay(LocalClock::TicksFromLocalDate(2027, 1, 1, 8)),
              day(2026, 12, 27));
    EXPECT_EQ(rt::GameServiceStore::WeekStartDay(LocalClock::TicksFromLocalDate(1969, 12, 31, 8)),
              day(1969, 12, 28));
}

// Equal scores share the better rank and the next one skips: 1, 2, 2, 4.
TEST_F(GameServiceStoreTest, RanksTiesByStandardCompetitionRanking) {
    Post("a", 300);
    Post("b", 200);
    Post("c", 200);
    Post("d", 100);
    Post("e", 100);
    Post("f", 50);
    const std::vector<rt::GameServiceScore> top = Top(rt::GameServiceStore::AllTimeScope, 10, "c");
    std::vector<int64_t> ranks;
    std::vector<std::string> players;
    for (const auto& row : top) {
        ranks.push_back(row.rank);
        players.push_back(row.playerId);
    }
    EXPECT_EQ(ranks, (std::vector<int64_t>{1, 2, 2, 4, 4, 6}));
    // Among equal scores the one reached first comes first.
    EXPECT_EQ(players, (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
    EXPECT_EQ(top[1].displayName, "Name b");
}

TEST_F(GameServiceStoreTest, KeepsEachPlayersBestAndGivesTheOwnRowOutsideTheTop) {
    Post("a", 300);
    Post("b", 200);
    Post("me", 120);
    Post("me", 80);  // lower: the best stays
    std::optional<rt::GameServiceScore> own;
    const auto top = Top(rt::GameServiceStore::AllTimeScope, 2, "me", &own);
    ASSERT_EQ(top.size(), 2u);
    ASSERT_TRUE(own.has_value());
    EXPECT_EQ(own->value, 120);
    EXPECT_EQ(own->rank, 3);
    Post("me", 250);
    Top(rt::GameServiceStore::AllTimeScope, 2, "me", &own);
    EXPECT_EQ(own->value, 250);
    EXPECT_EQ(own->rank, 2);
    // A player without a score there has no own row.
    Top(rt::GameServiceStore::AllTimeScope, 2, "nobody", &own);
    EXPECT_FALSE(own.has_value());
}

TEST_F(GameServiceStoreTest, AScoreOfAnEarlierWeekCountsForAllTimeOnly) {
    Post("old", 900, LastWeek);
    Post("new", 100, ThisWeek);
    const auto allTime = Top(rt::GameServiceStore::AllTimeScope, 10, "new");
    ASSERT_EQ(allTime.size(), 2u);
    EXPECT_EQ(allTime[0].playerId, "old");
    std::optional<rt::GameServiceScore> own;
    const auto week = Top(ThisWeek, 10, "old", &own);
    ASSERT_EQ(week.size(), 1u);
    EXPECT_EQ(week[0].playerId, "new");
    EXPECT_EQ(week[0].rank, 1);
    EXPECT_FALSE(own.has_value()) << "nothing this week";
}

TEST_F(GameServiceStoreTest, KeepsTheHighestAchievementProgress) {
    ASSERT_TRUE(store.ReportAchievement("me", "cubetrek.10times", 30.0));
    ASSERT_TRUE(store.ReportAchievement("me", "cubetrek.10times", 20.0));
    ASSERT_TRUE(store.ReportAchievement("me", "cubetrek.20times", 100.0));
    ASSERT_TRUE(store.ReportAchievement("other", "cubetrek.40times", 50.0));
    std::vector<rt::GameServiceAchievement> loaded;
    ASSERT_TRUE(
        store.LoadAchievements("me", {"cubetrek.10times", "cubetrek.20times", "cubetrek.40times"}, loaded));
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_DOUBLE_EQ(loaded[0].percentCompleted, 30.0);
    EXPECT_FALSE(loaded[0].completed);
    EXPECT_TRUE(loaded[1].completed);
    EXPECT_DOUBLE_EQ(loaded[2].percentCompleted, 0.0) << "another player's progress is not mine";
}

// Two games on one machine post at the same moment: each through its own connection to the
// shared file, neither loses a score.
TEST_F(GameServiceStoreTest, TwoGamesWritingAtOnceBothGetThrough) {
    constexpr int Scores = 150;
    const auto play = [this](const std::string& player, bool& ok) {
        rt::GameServiceStore own(dir.Path());
        own.Open();
        ok = own.SetPlayer(player, player);
        for (int i = 1; i <= Scores && ok; ++i)
            ok = own.ReportScore(Board, player, i, ThisWeek, i);
    };
    bool firstOk = false;
    bool secondOk = false;
    std::thread first(play, "first", std::ref(firstOk));
    std::thread second(play, "second", std::ref(secondOk));
    first.join();
    second.join();
    EXPECT_TRUE(firstOk);
    EXPECT_TRUE(secondOk);
    const auto top = Top(ThisWeek, 10, "first");
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].value, Scores);
    EXPECT_EQ(top[1].value, Scores);
    EXPECT_EQ(top[1].rank, 1) << "a tie";
}

}  // namespace
}  // namespace game_service_store_test
