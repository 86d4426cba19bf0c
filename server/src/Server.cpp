/*
 * Listens for TCP connections and hands each to an HTTP session, with a few threads running one
 * shared io_context. Start binds, queues the first accept and then launches the threads; each
 * accept queues the next. Stop ends the loop and joins the threads, and the destructor calls it
 * too, so a second Stop must find nothing left to join.
 */
#include "Server.h"

#include <boost/asio/strand.hpp>
#include <stdexcept>

#include "HttpSession.h"
#include "ThreadRouter.h"

namespace rts {

namespace asio = boost::asio;

Server::Server(ServerOptions options)
    : options_(std::move(options)),
      api_(options_, clock_),
      io_(options_.threads),
      acceptor_(asio::make_strand(io_)) {
    if (options_.clockStartSeconds > 0) clock_.StartAt(options_.clockStartSeconds);
}

Server::~Server() {
    Stop();
}

void Server::Start() {
    boost::system::error_code ec;
    auto address = asio::ip::make_address(options_.listenAddress, ec);
    if (ec)
        throw std::runtime_error("cannot listen on \"" + options_.listenAddress + "\": not an IP address");
    asio::ip::tcp::endpoint endpoint(address, static_cast<unsigned short>(options_.port));
    acceptor_.open(endpoint.protocol(), ec);
    // Each step runs only if the one before succeeded, so ec still holds the first failure for the
    // message.
    if (!ec) acceptor_.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) acceptor_.bind(endpoint, ec);
    if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
    if (ec)
        throw std::runtime_error("cannot listen on " + options_.listenAddress + ":" +
                                 std::to_string(options_.port) + ": " + ec.message());
    port_ = acceptor_.local_endpoint().port();
    // Queued before the threads start, because run() returns at once when the io_context has no
    // work.
    Accept();
    for (int i = 0; i < options_.threads; ++i) {
        threads_.emplace_back([this] {
            // Built inside the thread and declared before the scope, so the router outlives the
            // thread's pointer to it.
            RedisRouter router(options_.redis, options_.cluster);
            ThreadRouterScope scope(router);
            io_.run();
        });
    }
}

void Server::Stop() {
    io_.stop();
    for (std::thread& t : threads_)
        t.join();
    threads_.clear();
}

void Server::Accept() {
    // The new socket gets a strand of its own, so its handlers do not overlap even with several
    // threads.
    acceptor_.async_accept(asio::make_strand(io_),
                           [this](boost::system::error_code ec, asio::ip::tcp::socket socket) {
                               if (!ec) {
                                   boost::system::error_code ignored;
                                   socket.set_option(asio::ip::tcp::no_delay(true), ignored);
                                   StartHttpSession(std::move(socket), api_, options_);
                               }
                               if (acceptor_.is_open()) Accept();
                           });
}

}  // namespace rts
