#pragma once
// What every route of the API works with: the request, who sent it, the answer it gives, and
// the error that turns into a clear 4xx answer.
#include <boost/asio/any_io_executor.hpp>
#include <boost/beast/http.hpp>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "Clock.h"
#include "RedisRouter.h"
#include "ServerOptions.h"

namespace rts {

namespace http = boost::beast::http;
using HttpRequest = http::request<http::string_body>;
using HttpResponse = http::response<http::string_body>;
using Json = nlohmann::json;

// Thrown by a route: answered as {"error": code, "message": message} with `status`.
class ApiError : public std::runtime_error {
public:
    ApiError(http::status status, std::string code, std::string message)
        : std::runtime_error(message), status(status), code(std::move(code)) {}
    http::status status;
    std::string code;
};

// The device a valid bearer token belongs to.
struct Caller {
    std::string playerId;
    std::string deviceId;
};

struct RequestContext {
    const HttpRequest& request;
    std::string path;                          // without the query
    std::map<std::string, std::string> query;  // decoded
    std::string address;                       // the peer's IP address
    const ServerOptions& options;
    Clock& clock;
    RedisRouter& redis;
    boost::asio::any_io_executor executor;  // for answers that come later (the change feed)
    std::optional<Caller> caller;

    // The body as a JSON object; ApiError 400/415 otherwise.
    Json BodyObject() const;
    const Caller& Who() const { return *caller; }
};

using Respond = std::function<void(HttpResponse)>;

HttpResponse JsonResponse(const RequestContext& context, http::status status, const Json& body);

// Reading fields of a request body, each refusing a missing or wrong value with ApiError 400.
int64_t RequireInteger(const Json& object, const char* name, int64_t min, int64_t max);
std::optional<int64_t> OptionalInteger(const Json& object, const char* name, int64_t min, int64_t max);
double RequireNumber(const Json& object, const char* name, double min, double max);
std::string RequireString(const Json& object, const char* name, size_t maxBytes);
// A name of letters, digits, '_' and '.', 1 to maxLength characters.
bool IsPlainName(std::string_view text, size_t maxLength);

}  // namespace rts
