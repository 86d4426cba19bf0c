/*
 * Runs real redis-server processes on loopback for the tests, alone or as a cluster of three
 * masters with optional replicas. A node picks a port, forks the server and returns from its
 * constructor only once the server answers PING; its destructor stops the process and removes its
 * folder. The cluster builds on such nodes, hands out the slots, introduces the nodes to each
 * other and waits until all agree. Slots can then be moved between masters in one go or stopped
 * half-way.
 */
#include "TestRedis.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <thread>

namespace rts::test {

namespace {

// Binding succeeds only if no other socket holds the port at that moment. The socket is closed
// again at once, so nothing is reserved.
bool TestRedisPortFree(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
}

// A port whose cluster bus port (port + 10000) is free too.
int TestRedisFreePort() {
    // The process id is part of the seed, so that test programs started together draw different
    // ports.
    static std::mt19937 draw(
        static_cast<unsigned>(getpid()) * 7919u +
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    for (int attempt = 0; attempt < 200; ++attempt) {
        // Both ports below the kernel's ephemeral range (32768 and up), where a client's
        // connection could take a stopped node's port and keep it from starting again; 20000 to
        // 22699, the bus ports 30000 to 32699 (the game's online tests use 23000 to 29999).
        int port = 20000 + static_cast<int>(draw() % 2700);
        if (TestRedisPortFree(port) && TestRedisPortFree(port + 10000)) return port;
    }
    throw std::runtime_error("no free loopback port for redis-server");
}

}  // namespace

TestRedisNode::TestRedisNode(bool clusterEnabled, int port) {
    port_ = port ? port : TestRedisFreePort();
    folder_ = (std::filesystem::temp_directory_path() /
               ("rt-redis-" + std::to_string(getpid()) + "-" + std::to_string(port_)))
                  .string();
    std::filesystem::create_directories(folder_);
    const char* binary = std::getenv("RT_REDIS_SERVER");
    std::string program = binary && *binary ? binary : "redis-server";
    // Snapshots and the append-only file are both off, so a node started again on the same port
    // comes up empty.
    std::vector<std::string> args{program,  "--port",    std::to_string(port_), "--bind", "127.0.0.1",
                                  "--save", "",          "--appendonly",        "no",     "--dir",
                                  folder_,  "--logfile", folder_ + "/redis.log"};
    // The short node timeout, in milliseconds, lets a failover start soon after a master dies, and
    // a delay of 0 lets a replica's first sync begin at once.
    if (clusterEnabled) {
        for (const char* a : {"--cluster-enabled", "yes", "--cluster-config-file", "nodes.conf",
                              "--cluster-node-timeout", "1000", "--repl-diskless-sync-delay", "0"})
            args.emplace_back(a);
    }
    pid_ = fork();
    if (pid_ == 0) {
        // Gone with the test, even when the test is killed.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // Not the test's output: a redis-server left behind must not hold the test's pipes open.
        int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, 0);
        dup2(devNull, 1);
        dup2(devNull, 2);
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // Reached only if the program could not be run. _exit leaves without running the exit
        // handlers or flushing the buffers copied from the test process.
        _exit(127);
    }
    connection_ = std::make_unique<RedisConnection>("127.0.0.1", port_);
    // 250 tries 20 ms apart give the server about five seconds; a refused connection just means it
    // is not listening yet.
    for (int i = 0; i < 250; ++i) {
        try {
            if (connection_->Command({"PING"}).str == "PONG") return;
        } catch (const RedisUnavailable&) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    throw std::runtime_error("redis-server on port " + std::to_string(port_) + " did not start");
}

// SIGKILL gives Redis no chance to say goodbye, so the other nodes have to notice the loss
// themselves. The process is reaped and the pid cleared, which keeps the destructor from
// signalling a pid that may since belong to another process.
void TestRedisNode::Kill() {
    connection_->Disconnect();
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
}

TestRedisNode::~TestRedisNode() {
    connection_.reset();
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

RedisReply TestRedisNode::Command(const std::vector<std::string>& args) {
    return connection_->Command(args);
}

TestRedisCluster::TestRedisCluster(bool withReplicas) {
    size_t count = withReplicas ? 6 : 3;
    for (size_t i = 0; i < count; ++i)
        nodes_.push_back(std::make_unique<TestRedisNode>(true));
    // 16384 slots divided by 3 give 5461 each, so the ranges are 0 to 5460, 5461 to 10921 and
    // 10922 to 16383; the last takes the remainder.
    int per = RedisRouter::SlotCount / 3;
    for (int i = 0; i < 3; ++i) {
        int first = i * per;
        int last = i == 2 ? RedisRouter::SlotCount - 1 : first + per - 1;
        nodes_[i]->Command({"CLUSTER", "ADDSLOTSRANGE", std::to_string(first), std::to_string(last)});
    }
    // Only the first node makes introductions; the others learn of each other through the
    // cluster's own gossip.
    for (size_t i = 1; i < count; ++i)
        nodes_[0]->Command({"CLUSTER", "MEET", "127.0.0.1", std::to_string(nodes_[i]->Port())});
    std::string known = "cluster_known_nodes:" + std::to_string(count);
    bool replicasAsked = !withReplicas;
    for (int wait = 0; wait < 300; ++wait) {
        bool ok = true;
        for (auto& node : nodes_) {
            RedisReply info = node->Command({"CLUSTER", "INFO"});
            if (info.str.find("cluster_state:ok") == std::string::npos ||
                info.str.find(known) == std::string::npos)
                ok = false;
        }
        if (ok && !replicasAsked) {
            // Each of the last three follows one master, once every node knows every other.
            for (size_t i = 3; i < 6; ++i)
                if (nodes_[i]->Command({"CLUSTER", "REPLICATE", NodeId(i - 3)}).IsError()) ok = false;
            // If a node refused to become a replica, all are asked again in the next round. Either
            // way another round is needed, because the state read above is from before the
            // request.
            replicasAsked = ok;
            ok = false;
        }
        // A replica must be connected and online before a test may kill its master, or it would
        // have no data to take over with.
        if (ok && withReplicas) {
            for (size_t i = 0; i < 3; ++i) {
                RedisReply info = nodes_[i]->Command({"INFO", "replication"});
                if (info.str.find("connected_slaves:1") == std::string::npos ||
                    info.str.find("state=online") == std::string::npos)
                    ok = false;
            }
        }
        if (ok) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    throw std::runtime_error("the test cluster did not come up");
}

std::vector<RedisEndpoint> TestRedisCluster::MasterEndpoints() const {
    std::vector<RedisEndpoint> out;
    for (size_t i = 0; i < 3; ++i)
        out.push_back(nodes_[i]->Endpoint());
    return out;
}

std::vector<RedisEndpoint> TestRedisCluster::Endpoints() const {
    std::vector<RedisEndpoint> out;
    for (const auto& node : nodes_)
        out.push_back(node->Endpoint());
    return out;
}

std::string TestRedisCluster::NodeId(size_t i) {
    return nodes_[i]->Command({"CLUSTER", "MYID"}).str;
}

size_t TestRedisCluster::OwnerOf(uint16_t slot) {
    for (size_t i = 0; i < nodes_.size(); ++i) {
        RedisReply slots = nodes_[i]->Command({"CLUSTER", "SLOTS"});
        for (const RedisReply& range : slots.elements) {
            // A range holds its first slot, its last slot and then the master as address and port.
            // A node counts as owner only if it names itself, so another node's outdated view
            // cannot decide.
            if (range.elements[0].integer <= slot && slot <= range.elements[1].integer &&
                range.elements[2].elements[1].integer == nodes_[i]->Port())
                return i;
        }
    }
    throw std::runtime_error("no owner of slot " + std::to_string(slot));
}

void TestRedisCluster::MigrateSlot(uint16_t slot, size_t to, bool finish) {
    size_t from = OwnerOf(slot);
    std::string s = std::to_string(slot);
    // The target is prepared first: once the source is marked as migrating it sends clients on
    // with ASK, and the target must already accept them.
    nodes_[to]->Command({"CLUSTER", "SETSLOT", s, "IMPORTING", NodeId(from)});
    nodes_[from]->Command({"CLUSTER", "SETSLOT", s, "MIGRATING", NodeId(to)});
    for (;;) {
        RedisReply keys = nodes_[from]->Command({"CLUSTER", "GETKEYSINSLOT", s, "100"});
        if (keys.elements.empty()) break;
        // The key argument stays empty because the keys follow KEYS, up to 100 in a round. The 0
        // is the database and 5000 the timeout in milliseconds.
        std::vector<std::string> migrate{"MIGRATE", "127.0.0.1", std::to_string(nodes_[to]->Port()), "", "0",
                                         "5000",    "KEYS"};
        for (const RedisReply& k : keys.elements)
            migrate.push_back(k.str);
        RedisReply r = nodes_[from]->Command(migrate);
        if (r.IsError()) throw std::runtime_error("MIGRATE: " + r.str);
    }
    if (finish) FinishMigration(slot, to);
}

// Every node is told the new owner directly, so a test need not wait for the news to spread.
void TestRedisCluster::FinishMigration(uint16_t slot, size_t to) {
    std::string id = NodeId(to);
    for (auto& node : nodes_)
        node->Command({"CLUSTER", "SETSLOT", std::to_string(slot), "NODE", id});
}

}  // namespace rts::test
