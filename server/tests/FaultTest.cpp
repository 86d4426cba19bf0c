// Redis going away and coming back while the server runs.
#include "TestServer.h"

namespace rts::test {
namespace {

TEST(FaultTest, WhileRedisIsDownRequestsAre503AndTheServerRecoversWhenItIsBack) {
    ASSERT_GE(sodium_init(), 0);
    auto redis = std::make_unique<TestRedisNode>(false);
    int port = redis->Port();
    Server server(TestServerOptions({redis->Endpoint()}, false));
    server.Start();
    TestHttpClient client(server.Port());
    ASSERT_EQ(client.Post("/v1/register", nlohmann::json::object()).status, 201);

    redis.reset();
    for (int i = 0; i < 3; ++i) {  // every thread's connection notices
        TestAnswer down = client.Post("/v1/register", nlohmann::json::object());
        EXPECT_EQ(down.status, 503);
        EXPECT_EQ(down.body["error"], "storage_unavailable");
    }

    redis = std::make_unique<TestRedisNode>(false, port);  // empty: this Redis kept nothing
    TestPlayer p = RegisterTestPlayer(client);
    EXPECT_EQ(client.Get("/v1/me", p.token).status, 200);
}

}  // namespace
}  // namespace rts::test
