// A cluster master killed: once its replica has taken over, the server answers again, and a write
// the replica had received is still there.
#include <chrono>
#include <cstdio>
#include <thread>

#include "Keys.h"
#include "TestServer.h"

namespace rts::test {
namespace {

TEST(ClusterFailoverTest, TheServerAnswersAgainAfterTheReplicaTakesOver) {
    ASSERT_GE(sodium_init(), 0);
    TestRedisCluster cluster(true);
    Server server(TestServerOptions(cluster.MasterEndpoints(), true));
    server.Start();
    TestHttpClient client(server.Port());
    // The master to kill holds this minute's request counter of the test's address, so a request
    // of a player on another master also shows that a counter it cannot reach does not stop it.
    int64_t minute = server.ServerClock().NowMs() / 60000;
    size_t master = cluster.OwnerOf(RedisRouter::KeySlot(keys::AddressRate("127.0.0.1", "all", minute)));
    TestPlayer p, elsewhere;
    while (p.token.empty() || elsewhere.token.empty()) {
        TestPlayer next = RegisterTestPlayer(client);
        bool onMaster = cluster.OwnerOf(RedisRouter::KeySlot(keys::Cloud(next.playerId))) == master;
        (onMaster ? p : elsewhere) = next;
    }
    ASSERT_EQ(
        client.Put("/v1/cloud", {{"keys", {{"coin", {{"value", 321}, {"version", 1}}}}}}, p.token).status,
        200);
    // Replication is asynchronous: make sure the replica has the write before the master goes.
    ASSERT_EQ(cluster.Node(master).Command({"WAIT", "1", "2000"}).integer, 1);
    cluster.Node(master).Kill();

    auto killed = std::chrono::steady_clock::now();
    // Players of the other masters are served while the failover runs.
    EXPECT_EQ(client.Get("/v1/me", elsewhere.token).status, 200);
    EXPECT_LT(std::chrono::steady_clock::now() - killed, std::chrono::milliseconds(1500));
    TestAnswer answer;
    while (std::chrono::steady_clock::now() - killed < std::chrono::seconds(20)) {
        answer = client.Get("/v1/cloud", p.token);
        if (answer.status != 503) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_EQ(answer.status, 200) << answer.body.dump();
    std::fprintf(stderr, "answered again %.1f s after the kill\n",
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - killed).count());
    EXPECT_EQ(answer.body["keys"]["coin"]["value"], 321);
    EXPECT_EQ(
        client.Put("/v1/cloud", {{"keys", {{"coin", {{"value", 322}, {"version", 2}}}}}}, p.token).status,
        200);
    // The seeds named the dead master first; the map came from the others.
    EXPECT_EQ(client.Get("/v1/me", RegisterTestPlayer(client).token).status, 200);
}

}  // namespace
}  // namespace rts::test
