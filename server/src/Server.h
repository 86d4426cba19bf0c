#pragma once
// One copy of the server: an HTTP/1.1 listener on Boost.Beast with keep-alive, a few threads
// running the sessions, and a Redis router per thread. It keeps no player state of its own, so
// any number of copies may serve the same Redis.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <memory>
#include <thread>
#include <vector>

#include "Api.h"
#include "Clock.h"
#include "ServerOptions.h"

namespace rts {

class Server {
public:
    explicit Server(ServerOptions options);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds and starts the threads; throws std::runtime_error with a clear message when the
    // address cannot be bound.
    void Start();
    void Stop();
    // The port listened on (the one the system chose when the options asked for 0).
    int Port() const { return port_; }
    Clock& ServerClock() { return clock_; }
    const ServerOptions& Options() const { return options_; }

private:
    void Accept();

    ServerOptions options_;
    Clock clock_;
    Api api_;
    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    std::vector<std::thread> threads_;
    int port_ = 0;
};

}  // namespace rts
