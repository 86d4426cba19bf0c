#pragma once
// The /v1 API: finds the route of a request, authenticates and rate-limits it, runs it and turns
// its errors into JSON answers. The log gets one line per request (method, path, status, time):
// never a token, a query or a body.
#include "ApiTypes.h"

namespace rts {

class Api {
public:
    Api(const ServerOptions& options, Clock& clock) : options_(options), clock_(clock) {}

    // Answers through `respond`, on `executor`'s thread (now, or later for the change feed).
    void Handle(const HttpRequest& request, const std::string& address, boost::asio::any_io_executor executor,
                Respond respond);

    // An answer made outside any route (a request the HTTP layer could not read).
    static HttpResponse ErrorResponse(http::status status, unsigned version, const std::string& code,
                                      const std::string& message);

private:
    const ServerOptions& options_;
    Clock& clock_;
};

}  // namespace rts
