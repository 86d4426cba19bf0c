#pragma once
// One blocking connection to one Redis node, through hiredis. Connects lazily and again after a
// failure; a command on a lost connection throws RedisUnavailable (the caller decides whether to
// retry elsewhere).
#include <memory>
#include <string>
#include <vector>

#include "RedisReply.h"

struct redisContext;

namespace rts {

class RedisConnection {
public:
    RedisConnection(std::string host, int port);
    ~RedisConnection();
    RedisConnection(const RedisConnection&) = delete;
    RedisConnection& operator=(const RedisConnection&) = delete;

    const std::string& Host() const { return host_; }
    int Port() const { return port_; }

    RedisReply Command(const std::vector<std::string>& args);
    // Several commands written at once, their answers read in order.
    std::vector<RedisReply> Pipeline(const std::vector<std::vector<std::string>>& commands);
    void Disconnect();

private:
    void EnsureConnected();
    void Append(const std::vector<std::string>& args);
    RedisReply Read();

    std::string host_;
    int port_;
    redisContext* context_ = nullptr;
};

}  // namespace rts
