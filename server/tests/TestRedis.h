#pragma once
// Real redis-server processes for the tests, on free loopback ports, in a temporary folder of
// their own; stopped (and the folder removed) when the object goes.
#include <memory>
#include <string>
#include <vector>

#include "RedisConnection.h"
#include "RedisRouter.h"

namespace rts::test {

class TestRedisNode {
public:
    // Starts redis-server (RT_REDIS_SERVER, or redis-server on the PATH) and waits for its PONG.
    // `port` 0: a free one.
    explicit TestRedisNode(bool clusterEnabled, int port = 0);
    ~TestRedisNode();
    TestRedisNode(const TestRedisNode&) = delete;
    TestRedisNode& operator=(const TestRedisNode&) = delete;

    int Port() const { return port_; }
    RedisEndpoint Endpoint() const { return {"127.0.0.1", port_}; }
    RedisReply Command(const std::vector<std::string>& args);
    // Kills the process outright (a crashed node), and waits for it.
    void Kill();

private:
    int port_ = 0;
    int pid_ = -1;
    std::string folder_;
    std::unique_ptr<RedisConnection> connection_;
};

// Three masters owning a third of the slots each, met and agreed (cluster_state:ok); with
// replicas, each master has one, in sync.
class TestRedisCluster {
public:
    explicit TestRedisCluster(bool withReplicas = false);
    std::vector<RedisEndpoint> Endpoints() const;
    // The first three nodes: the masters as the cluster was made.
    std::vector<RedisEndpoint> MasterEndpoints() const;
    TestRedisNode& Node(size_t i) { return *nodes_[i]; }
    // The node that owns `slot` now.
    size_t OwnerOf(uint16_t slot);
    std::string NodeId(size_t i);
    // Moves `slot` (and its keys) from its owner to node `to`, stopping half-way (importing and
    // migrating set, keys moved, owner not yet changed) when `finish` is false.
    void MigrateSlot(uint16_t slot, size_t to, bool finish);
    void FinishMigration(uint16_t slot, size_t to);

private:
    std::vector<std::unique_ptr<TestRedisNode>> nodes_;
};

}  // namespace rts::test
