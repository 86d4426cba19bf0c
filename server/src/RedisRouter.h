#pragma once
// Sends each command to the Redis node that holds its key: the one node of a single Redis, or the
// owner of the key's hash slot in a Redis Cluster (see RedisRouter.cpp for why this is ours).
// One router per thread: it holds blocking connections and is not shared.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "RedisConnection.h"

namespace rts {

struct RedisEndpoint {
    std::string host;
    int port = 0;
    std::string Text() const { return host + ":" + std::to_string(port); }
    auto operator<=>(const RedisEndpoint&) const = default;
};

// "host:port" (a missing host is 127.0.0.1); false when it is not one.
bool ParseRedisEndpoint(std::string_view text, RedisEndpoint& out);

// A Lua script run with EVALSHA, loaded on a node the first time that node does not know it.
struct RedisScript {
    std::string text;
};

class RedisRouter {
public:
    static constexpr int SlotCount = 16384;

    // `seeds`: the node (single) or any nodes of the cluster, whose slot map is read from the
    // first that answers.
    RedisRouter(std::vector<RedisEndpoint> seeds, bool cluster);

    // The hash slot of a key: CRC16 of the key, or of the part between the first "{" and the
    // next "}" when that part is not empty.
    static uint16_t KeySlot(std::string_view key);

    // `args` is the whole command; `key` is the key it works on (any key of one slot).
    RedisReply Command(std::string_view key, const std::vector<std::string>& args);
    // Like Command, but an error answer throws RedisCommandError.
    RedisReply Checked(std::string_view key, const std::vector<std::string>& args);
    // EVALSHA of `script` over `keys` (all of one slot) and `args`; an error answer is returned.
    RedisReply Eval(const RedisScript& script, const std::vector<std::string>& keys,
                    const std::vector<std::string>& args);

    // Reads the slot map again (cluster only); false when no node answered.
    bool RefreshSlots();
    // Redirects followed since the router was made (tests and the log read them).
    int MovedCount() const { return movedCount_; }
    int AskCount() const { return askCount_; }

private:
    RedisConnection& ConnectionTo(const RedisEndpoint& endpoint);
    const RedisEndpoint* OwnerOf(uint16_t slot);
    void ForgetConnection(const RedisEndpoint& endpoint);

    std::vector<RedisEndpoint> seeds_;
    bool cluster_;
    std::vector<RedisEndpoint> nodes_;          // every master of the last slot map
    std::array<int16_t, SlotCount> slotOwner_;  // index into nodes_, -1 unknown
    bool haveSlots_ = false;
    std::map<RedisEndpoint, std::unique_ptr<RedisConnection>> connections_;
    std::map<const RedisScript*, std::string> scriptSha_;
    int movedCount_ = 0;
    int askCount_ = 0;
};

}  // namespace rts
