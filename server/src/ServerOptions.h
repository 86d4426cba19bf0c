#pragma once
// What one copy of the server is told at start: where to listen, where Redis is, and its limits.
#include <cstdint>
#include <string>
#include <vector>

#include "RedisRouter.h"

namespace rts {

struct ServerOptions {
    std::string listenAddress = "127.0.0.1";
    int port = 8470;  // 0: any free port (the tests ask the server which it got)
    std::vector<RedisEndpoint> redis{{"127.0.0.1", 6379}};
    bool cluster = false;
    int threads = 2;
    bool logRequests = true;
    // Seconds since 1970 (UTC) the clock starts at, for tests of the weekly boards; 0: real time.
    int64_t clockStartSeconds = 0;

    // Requests: the largest body taken (a bigger one is answered 413 and the connection closed).
    size_t maxBodyBytes = 64 * 1024;
    // Requests per minute: from one address (any route), by one player, registrations and failed
    // link codes from one address.
    int addressRequestsPerMinute = 1200;
    int playerRequestsPerMinute = 300;
    int registrationsPerMinute = 20;
    int linkFailuresPerMinute = 10;
};

// Reads the command line into `out`; false with `error` set when it is not understood.
bool ParseServerOptions(const std::vector<std::string>& args, ServerOptions& out, std::string& error);
const char* ServerOptionsUsage();

}  // namespace rts
