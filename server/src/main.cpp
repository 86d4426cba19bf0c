// road-trot-server: the game's online service. See docs/online.md for the API and how to run it.
#include <sodium.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <cstdio>
#include <string>
#include <vector>

#include "Server.h"

// Runs the server until SIGINT or SIGTERM. It exits with 2 for a command line it cannot read, 1
// when libsodium or the listener cannot start, and 0 otherwise.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Looked for before parsing, so help is shown even beside options that would be refused.
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            std::fputs(rts::ServerOptionsUsage(), stdout);
            return 0;
        }
    }
    rts::ServerOptions options;
    std::string error;
    if (!rts::ParseServerOptions(args, options, error)) {
        std::fprintf(stderr, "road-trot-server: %s\n%s", error.c_str(), rts::ServerOptionsUsage());
        return 2;
    }
    // Must come before the server's threads use libsodium. It returns 1 when already initialised,
    // so only a negative result is a failure.
    if (sodium_init() < 0) {
        std::fputs("road-trot-server: libsodium could not start (no source of random numbers?)\n", stderr);
        return 1;
    }
    rts::Server server(options);
    try {
        server.Start();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "road-trot-server: %s\n", e.what());
        return 1;
    }
    std::string redis;
    for (const auto& endpoint : options.redis)
        redis += (redis.empty() ? "" : ",") + endpoint.Text();
    std::fprintf(stderr, "road-trot-server: listening on %s:%d, Redis %s%s\n", options.listenAddress.c_str(),
                 server.Port(), redis.c_str(), options.cluster ? " (cluster)" : "");
    // A separate io_context keeps the main thread waiting here: run() returns once the single wait
    // is over, since no other work is queued.
    boost::asio::io_context signals;
    boost::asio::signal_set stop(signals, SIGINT, SIGTERM);
    stop.async_wait([](const boost::system::error_code&, int) {});
    signals.run();
    server.Stop();
    std::fputs("road-trot-server: stopped\n", stderr);
    return 0;
}
