/*
 * Gives each test a fresh in-process Server and HTTP clients for it. SingleNodeTest shares one
 * TestRedisNode through a static pointer for the whole suite, while server_ belongs to the single
 * test; SetUp flushes Redis before the server starts, so no data carries over from the test
 * before.
 */
#pragma once
// A server in the test process over a real redis-server started for the suite, flushed before
// every test.
#include <gtest/gtest.h>
#include <sodium.h>

#include <memory>

#include "Server.h"
#include "TestHttp.h"
#include "TestRedis.h"

namespace rts::test {

struct TestPlayer {
    std::string playerId;
    std::string token;
};

inline ServerOptions TestServerOptions(std::vector<RedisEndpoint> redis, bool cluster) {
    ServerOptions options;
    options.port = 0;
    options.redis = std::move(redis);
    options.cluster = cluster;
    options.logRequests = false;
    options.threads = 2;
    return options;
}

inline TestPlayer RegisterTestPlayer(TestHttpClient& client) {
    TestAnswer a = client.Post("/v1/register", nlohmann::json::object());
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns void;
    // after a failure the player may hold empty strings.
    EXPECT_EQ(a.status, 201) << a.body.dump();
    return {a.body.value("playerId", ""), a.body.value("token", "")};
}

class SingleNodeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_GE(sodium_init(), 0);
        redis_ = new TestRedisNode(false);
    }
    static void TearDownTestSuite() {
        delete redis_;
        redis_ = nullptr;
    }
    void SetUp() override {
        redis_->Command({"FLUSHALL"});
        StartServer();
    }
    void StartServer(ServerOptions options) {
        // Destroys the running server before its successor is built; make_unique alone would leave
        // both alive for a moment.
        server_.reset();
        server_ = std::make_unique<Server>(std::move(options));
        server_->Start();
    }
    void StartServer() { StartServer(TestServerOptions({redis_->Endpoint()}, false)); }
    TestHttpClient Client() { return TestHttpClient(server_->Port()); }

    static inline TestRedisNode* redis_ = nullptr;
    std::unique_ptr<Server> server_;
};

}  // namespace rts::test
