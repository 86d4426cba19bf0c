#pragma once
// One client connection: reads requests one after another (keep-alive), hands each to the API
// and writes its answer. A request that cannot be read (too large, not HTTP) is answered 4xx and
// the connection closed; other connections are not affected.
#include <boost/asio/ip/tcp.hpp>

#include "Api.h"

namespace rts {

void StartHttpSession(boost::asio::ip::tcp::socket socket, Api& api, const ServerOptions& options);

}  // namespace rts
