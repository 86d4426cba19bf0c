// The server over a three-master Redis Cluster: keys routed by slot, and redirects followed
// while a slot moves between nodes.
#include "Keys.h"
#include "TestServer.h"

namespace rts::test {
namespace {

// The nodes are started once for the whole suite and shared by its tests. A slot that one test
// moves stays moved for the next, so the tests ask OwnerOf where a slot is instead of assuming the
// layout the cluster began with.
class ClusterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_GE(sodium_init(), 0);
        cluster_ = new TestRedisCluster();
    }
    static void TearDownTestSuite() {
        delete cluster_;
        cluster_ = nullptr;
    }
    static inline TestRedisCluster* cluster_ = nullptr;
};

TEST_F(ClusterTest, KeySlotsAgreeWithTheCluster) {
    // Redis hashes only the text between the first "{" and the next "}", and the whole key when
    // that text is empty or a brace is absent. So "{a}{b}" hashes "a", while "{}x", "x{}y{z}" and
    // "foo{bar" are hashed whole.
    const std::string keys[] = {"",
                                "a",
                                "player:{0123abcd}",
                                "cloud:{0123abcd}",
                                "{lb}:alltime",
                                "{}x",
                                "x{}y{z}",
                                "{a}{b}",
                                "foo{bar",
                                "analytics",
                                "rate:addr:127.0.0.1:all:29982"};
    for (const std::string& key : keys) {
        if (key.empty()) continue;
        RedisReply slot = cluster_->Node(0).Command({"CLUSTER", "KEYSLOT", key});
        EXPECT_EQ(RedisRouter::KeySlot(key), slot.integer) << key;
    }
    // One player's keys must share a slot, because Redis Cluster refuses a command whose keys lie
    // in different slots.
    EXPECT_EQ(RedisRouter::KeySlot(keys::Cloud("0123abcd")), RedisRouter::KeySlot(keys::Feed("0123abcd")));
}

TEST_F(ClusterTest, TheRouterFollowsAskDuringAMigrationAndMovedAfterIt) {
    RedisRouter router(cluster_->Endpoints(), true);
    const std::string key = "cloud:{migrating-player}";
    uint16_t slot = RedisRouter::KeySlot(key);
    ASSERT_EQ(router.Checked(key, {"HSET", key, "coin", "7"}).integer, 1);
    size_t from = cluster_->OwnerOf(slot);
    size_t to = (from + 1) % 3;

    // Half-way: the key is on the target, the map still names the source.
    cluster_->MigrateSlot(slot, to, false);
    // The source no longer has the key and answers ASK, which holds for this one command. The
    // router must go to the target without changing its map, hence no MOVED is counted yet.
    EXPECT_EQ(router.Checked(key, {"HGET", key, "coin"}).str, "7");
    EXPECT_GE(router.AskCount(), 1);
    EXPECT_EQ(router.MovedCount(), 0);

    cluster_->FinishMigration(slot, to);
    // The old owner now answers MOVED. A result of 8, from 7 plus 1, also shows that the
    // redirected increment was applied just once.
    EXPECT_EQ(router.Checked(key, {"HINCRBY", key, "coin", "1"}).integer, 8);
    EXPECT_EQ(router.MovedCount(), 1);
    EXPECT_EQ(router.Checked(key, {"HGET", key, "coin"}).str, "8");
    EXPECT_EQ(router.MovedCount(), 1);  // the map was read again: no second redirect
    EXPECT_EQ(cluster_->Node(to).Command({"HGET", key, "coin"}).str, "8");
}

TEST_F(ClusterTest, ThePlayersDataWorksAcrossTheNodesAndFollowsAMovedSlot) {
    Server server(TestServerOptions(cluster_->Endpoints(), true));
    server.Start();
    TestHttpClient client(server.Port());
    std::vector<TestPlayer> players;
    for (int i = 0; i < 6; ++i)
        players.push_back(RegisterTestPlayer(client));
    // The scores run from 10 to 60 in order of registration, so the first player is last of six
    // and falls outside the top three asked for below.
    for (size_t i = 0; i < players.size(); ++i) {
        ASSERT_EQ(
            client.Post("/v1/scores", {{"score", 10 * (i + 1)}, {"runMs", 60000}}, players[i].token).status,
            200);
        ASSERT_EQ(
            client.Put("/v1/cloud", {{"keys", {{"coin", {{"value", i}, {"version", 1}}}}}}, players[i].token)
                .status,
            200);
    }
    TestAnswer board = client.Get("/v1/leaderboard?scope=alltime&limit=3", players[0].token);
    ASSERT_EQ(board.status, 200);
    EXPECT_EQ(board.body["top"][0]["score"], 60);
    EXPECT_EQ(board.body["me"]["rank"], 6);

    // The players' keys are spread over more than one master.
    std::set<size_t> owners;
    for (const TestPlayer& p : players)
        owners.insert(cluster_->OwnerOf(RedisRouter::KeySlot(keys::Cloud(p.playerId))));
    EXPECT_GT(owners.size(), 1u);

    // Move the first player's slot while the server runs: its next requests still land.
    uint16_t slot = RedisRouter::KeySlot(keys::Cloud(players[0].playerId));
    // The migration is finished here, so the server's next command for this slot can meet the old
    // owner and has to follow it to the new one.
    cluster_->MigrateSlot(slot, (cluster_->OwnerOf(slot) + 1) % 3, true);
    TestAnswer moved =
        client.Put("/v1/cloud", {{"keys", {{"coin", {{"value", 99}, {"version", 2}}}}}}, players[0].token);
    ASSERT_EQ(moved.status, 200) << moved.body.dump();
    EXPECT_EQ(client.Get("/v1/cloud", players[0].token).body["keys"]["coin"]["value"], 99);
    EXPECT_EQ(client.Get("/v1/me", players[0].token).status, 200);
}

}  // namespace
}  // namespace rts::test
