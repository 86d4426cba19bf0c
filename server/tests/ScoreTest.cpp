// Posting scores, the two boards with their ranks, and the week turning over.
#include "ScoreRules.h"
#include "TestServer.h"
#include "Week.h"

namespace rts::test {
namespace {

class ScoreTest : public SingleNodeTest {
protected:
    // A run long enough for any score of these tests.
    TestAnswer Post(TestHttpClient& client, const TestPlayer& p, int64_t score, int64_t playedAt = 0) {
        nlohmann::json body{{"score", score}, {"runMs", 600000}};
        if (playedAt) body["playedAt"] = playedAt;
        return client.Post("/v1/scores", body, p.token);
    }
};

// 2027-01-02 is a Saturday; its week began on Sunday 2026-12-27.
constexpr int64_t SaturdayLate = 1798934340;  // 2027-01-02 23:59:00 UTC
constexpr int64_t SundayEarly = 1798934430;   // 2027-01-03 00:00:30 UTC

TEST(WeekTest, WeeksStartOnSundayUtc) {
    EXPECT_EQ(WeekOf(SaturdayLate * 1000), "2026-12-27");
    EXPECT_EQ(WeekOf(SundayEarly * 1000), "2027-01-03");
    EXPECT_EQ(WeekOf(1799020799000), "2027-01-03");  // the Sunday's last second
    EXPECT_EQ(WeekOf(1799280000000), "2027-01-03");  // Thursday
    EXPECT_EQ(WeekOf(1799539199000), "2027-01-03");  // Saturday's last second
    EXPECT_EQ(WeekOf(1799539200000), "2027-01-10");  // the next Sunday
    EXPECT_EQ(WeekOf(0), "1969-12-28");              // 1970 began on a Thursday
}

TEST(ScoreRulesTest, ReachableScoresFollowTheFastestCube) {
    struct Case {
        int64_t score, runMs;
        bool reachable;
    } cases[] = {
        {0, 1, true},           {19, 1, true},           {20, 1, false},   {150, 10000, true},
        {151, 10000, false},    {-1, 10000, false},      {76, 5840, true},  // 2 cycles at the fastest pace
        {13119, 1000000, true}, {13200, 1000000, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScoreIsReachable(c.score, c.runMs), c.reachable) << c.score << " in " << c.runMs << " ms";
}

TEST_F(ScoreTest, TiedScoresShareARankAndTheNextIsCountedPastThem) {
    TestHttpClient client = Client();
    TestPlayer a = RegisterTestPlayer(client), b = RegisterTestPlayer(client), c = RegisterTestPlayer(client),
               d = RegisterTestPlayer(client);
    ASSERT_EQ(Post(client, a, 50).status, 200);
    ASSERT_EQ(Post(client, b, 80).status, 200);
    TestAnswer posted = Post(client, c, 50);
    ASSERT_EQ(posted.status, 200);
    EXPECT_EQ(posted.body["allTime"]["rank"], 2);
    ASSERT_EQ(Post(client, d, 10).status, 200);
    // A lower score later does not lower a best.
    ASSERT_EQ(Post(client, b, 5).status, 200);

    TestAnswer board = client.Get("/v1/leaderboard?scope=alltime&limit=10", c.token);
    ASSERT_EQ(board.status, 200);
    std::vector<int64_t> ranks, scores;
    for (auto& row : board.body["top"]) {
        ranks.push_back(row["rank"]);
        scores.push_back(row["score"]);
    }
    EXPECT_EQ(ranks, (std::vector<int64_t>{1, 2, 2, 4}));
    EXPECT_EQ(scores, (std::vector<int64_t>{80, 50, 50, 10}));
    EXPECT_EQ(board.body["me"]["rank"], 2);
    EXPECT_EQ(client.Get("/v1/leaderboard?scope=alltime", d.token).body["me"]["rank"], 4);
}

TEST_F(ScoreTest, WeeklyTopFourAndTheWeekTurningOver) {
    server_->ServerClock().StartAt(SaturdayLate);
    TestHttpClient client = Client();
    std::vector<TestPlayer> players;
    for (int i = 0; i < 5; ++i)
        players.push_back(RegisterTestPlayer(client));
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(Post(client, players[i], 100 + 10 * i).status, 200);

    TestAnswer week = client.Get("/v1/leaderboard?scope=week&limit=4", players[0].token);
    ASSERT_EQ(week.status, 200);
    EXPECT_EQ(week.body["week"], "2026-12-27");
    ASSERT_EQ(week.body["top"].size(), 4u);
    EXPECT_EQ(week.body["top"][0]["score"], 140);
    EXPECT_EQ(week.body["top"][3]["score"], 110);
    EXPECT_EQ(week.body["top"][3]["playerId"], players[1].playerId);
    EXPECT_EQ(week.body["me"]["rank"], 5);  // below the top four, still ranked

    // Past Sunday midnight the week's board starts empty; the all-time board keeps everything.
    server_->ServerClock().StartAt(SundayEarly);
    week = client.Get("/v1/leaderboard?scope=week&limit=4", players[0].token);
    EXPECT_EQ(week.body["week"], "2027-01-03");
    EXPECT_TRUE(week.body["top"].empty());
    EXPECT_TRUE(week.body["me"].is_null());
    EXPECT_EQ(client.Get("/v1/leaderboard?scope=alltime", players[0].token).body["top"].size(), 5u);

    ASSERT_EQ(Post(client, players[0], 30).status, 200);
    // A run played offline on Saturday and sent now counts for the week it was played in.
    ASSERT_EQ(Post(client, players[1], 500, SaturdayLate * 1000 + 1000).status, 200);
    week = client.Get("/v1/leaderboard?scope=week&limit=4", players[0].token);
    ASSERT_EQ(week.body["top"].size(), 1u);
    EXPECT_EQ(week.body["top"][0]["score"], 30);
    EXPECT_EQ(week.body["me"]["rank"], 1);
    EXPECT_EQ(redis_->Command({"ZSCORE", "{lb}:week:2026-12-27", players[1].playerId}).str, "500");
}

TEST_F(ScoreTest, ImpossibleOrMalformedScoresAreRefused) {
    TestHttpClient client = Client();
    TestPlayer p = RegisterTestPlayer(client);
    struct Case {
        nlohmann::json body;
        int status;
    } cases[] = {
        {{{"score", 1000}, {"runMs", 10000}}, 422},  // 100 points a second
        {{{"score", -5}, {"runMs", 10000}}, 400},
        {{{"score", 10}, {"runMs", 0}}, 400},
        {{{"score", 10}, {"runMs", -3}}, 400},
        {{{"score", 10.5}, {"runMs", 10000}}, 400},
        {{{"score", "10"}, {"runMs", 10000}}, 400},
        {{{"runMs", 10000}}, 400},
        {{{"score", 10}, {"runMs", 10000}, {"playedAt", 1000}}, 422},  // decades ago
    };
    for (const Case& c : cases) {
        TestAnswer answer = client.Post("/v1/scores", c.body, p.token);
        EXPECT_EQ(answer.status, c.status) << c.body.dump();
        EXPECT_TRUE(answer.body.contains("message")) << c.body.dump();
    }
    EXPECT_TRUE(client.Get("/v1/leaderboard", p.token).body["top"].empty());
    EXPECT_EQ(client.Post("/v1/scores", {{"score", 130}, {"runMs", 10000}}, p.token).status, 200);
}

TEST_F(ScoreTest, NoMoreRunsAMinuteThanTheGameCanPlay) {
    TestHttpClient client = Client();
    TestPlayer p = RegisterTestPlayer(client);
    int64_t start = server_->ServerClock().NowMs() - 30000;
    int accepted = 0, refused = 0;
    for (int i = 0; i < MaxScoresPerMinute + 3; ++i) {
        int status = Post(client, p, 10 + i, start + i * 1000).status;
        accepted += status == 200;
        refused += status == 429;
    }
    EXPECT_EQ(accepted, MaxScoresPerMinute);
    EXPECT_EQ(refused, 3);
    // The same run sent again (its answer was lost) is taken as a repeat, not refused.
    TestAnswer again = Post(client, p, 10, start);
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(again.body["repeat"], true);
    // Runs a minute later are fine again.
    EXPECT_EQ(Post(client, p, 99, start + 61000 + MaxScoresPerMinute * 1000).status, 200);
}

}  // namespace
}  // namespace rts::test
