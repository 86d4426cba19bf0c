/*
 * Matches each request against a fixed table of routes and runs the handler found there. Handle
 * parses the query, applies the limits, authenticates where the route asks for it and then calls
 * the handler, passing one RequestContext through these steps. A handler refuses by throwing, and
 * the catch blocks at the end turn the exception into a JSON error. Results and errors leave
 * through the same wrapped callback, which also writes the log line.
 */
#include "Api.h"

#include <chrono>
#include <cstdio>

#include "DeviceToken.h"
#include "RateLimit.h"
#include "Routes.h"
#include "ThreadRouter.h"

namespace rts {

namespace {

enum class ApiAccess { Anyone, Caller };

// A null handle marks the change feed, which answers through a callback instead of returning a
// response.
struct ApiRoute {
    http::verb method;
    std::string_view path;
    ApiAccess access;
    HttpResponse (*handle)(RequestContext&);
};

// A reply other than PONG still gives status 200, with "redis" false.
HttpResponse ApiHealth(RequestContext& context) {
    RedisReply pong = context.redis.Command("health", {"PING"});
    return JsonResponse(context, http::status::ok, {{"ok", true}, {"redis", pong.str == "PONG"}});
}

// Paths are compared whole, so "/v1/me/" does not match "/v1/me". A path served with two methods
// has two entries.
constexpr ApiRoute ApiRoutes[] = {
    {http::verb::get, "/v1/health", ApiAccess::Anyone, ApiHealth},
    {http::verb::post, "/v1/register", ApiAccess::Anyone, RegisterDevice},
    {http::verb::post, "/v1/link", ApiAccess::Anyone, LinkDevice},
    {http::verb::post, "/v1/link/code", ApiAccess::Caller, CreateLinkCode},
    {http::verb::get, "/v1/me", ApiAccess::Caller, GetMe},
    {http::verb::put, "/v1/me/name", ApiAccess::Caller, SetName},
    {http::verb::post, "/v1/scores", ApiAccess::Caller, PostScore},
    {http::verb::get, "/v1/leaderboard", ApiAccess::Caller, GetLeaderboard},
    {http::verb::get, "/v1/achievements", ApiAccess::Caller, GetAchievements},
    {http::verb::post, "/v1/achievements", ApiAccess::Caller, SetAchievements},
    {http::verb::get, "/v1/cloud", ApiAccess::Caller, GetCloud},
    {http::verb::put, "/v1/cloud", ApiAccess::Caller, PutCloud},
    {http::verb::get, "/v1/cloud/changes", ApiAccess::Caller, nullptr},  // long poll: WaitForChanges
    {http::verb::post, "/v1/analytics", ApiAccess::Caller, PostAnalytics},
};

int ApiHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Turns '+' into a space and %XX into one byte: "a%2Fb+c" gives "a/b c", since 2 * 16 + 15 = 47 is
// '/'. A '%' without two hex digits after it is kept as it stands, so "100%" stays "100%".
std::string ApiDecode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() + 0 && ApiHexDigit(text[i + 1]) >= 0 &&
                   ApiHexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(ApiHexDigit(text[i + 1]) * 16 + ApiHexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Splits before decoding, so an encoded "%26" or "%3D" stays inside its name or value. From
// "a=1&b&&a=2" come a = "2" and b = "": the last duplicate wins, a name without '=' gets an empty
// value and empty pairs are skipped. Only the first '=' of a pair separates.
void ApiParseQuery(std::string_view query, std::map<std::string, std::string>& out) {
    size_t start = 0;
    while (start < query.size()) {
        size_t amp = query.find('&', start);
        if (amp == std::string_view::npos) amp = query.size();
        std::string_view pair = query.substr(start, amp - start);
        size_t eq = pair.find('=');
        if (!pair.empty())
            out[ApiDecode(pair.substr(0, eq))] =
                eq == std::string_view::npos ? "" : ApiDecode(pair.substr(eq + 1));
        start = amp + 1;
    }
}

}  // namespace

// Leaves keep-alive to the caller, since there is no request here to copy it from. prepare_payload
// works out Content-Length from the body, so it must follow the body.
HttpResponse Api::ErrorResponse(http::status status, unsigned version, const std::string& code,
                                const std::string& message) {
    HttpResponse response{status, version};
    response.set(http::field::content_type, "application/json");
    response.body() = Json{{"error", code}, {"message", message}}.dump();
    response.prepare_payload();
    return response;
}

void Api::Handle(const HttpRequest& request, const std::string& address,
                 boost::asio::any_io_executor executor, Respond respond) {
    auto started = std::chrono::steady_clock::now();
    std::string_view target(request.target().data(), request.target().size());
    size_t question = target.find('?');
    std::string path(target.substr(0, question));
    std::string method(request.method_string());
    // The one log line per request, written when the answer goes out.
    Respond answer = [this, respond = std::move(respond), started, method, path](HttpResponse response) {
        // The captured values are copies because the change feed can call this after Handle has
        // returned. Its logged time then includes the wait.
        if (options_.logRequests) {
            double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
            std::fprintf(stderr, "%s %s %u %.1fms\n", method.c_str(), path.c_str(), response.result_int(),
                         ms);
        }
        // Moved only after logging, which still reads the status from the response.
        respond(std::move(response));
    };

    // This context ends with the call and only refers to the request, so work that answers later
    // must copy what it needs from it.
    RequestContext context{request, path,           {},       address,     options_,
                           clock_,  ThreadRouter(), executor, std::nullopt};
    auto fail = [&](http::status status, const std::string& code, const std::string& message) {
        HttpResponse response = ErrorResponse(status, request.version(), code, message);
        response.keep_alive(request.keep_alive());
        answer(std::move(response));
    };
    try {
        if (question != std::string_view::npos) ApiParseQuery(target.substr(question + 1), context.query);
        const ApiRoute* route = nullptr;
        bool pathKnown = false;
        // The loop goes on after a path match because another entry may have the right method.
        // DELETE /v1/cloud meets both cloud entries, sets pathKnown and finds no route, so it gets
        // 405 instead of 404.
        for (const ApiRoute& candidate : ApiRoutes) {
            if (candidate.path != path) continue;
            pathKnown = true;
            if (candidate.method == request.method()) route = &candidate;
        }
        if (!route) {
            if (pathKnown)
                throw ApiError(http::status::method_not_allowed, "method_not_allowed",
                               "That method is not served at " + path + ".");
            throw ApiError(http::status::not_found, "not_found", "There is nothing at " + path + ".");
        }
        // The address limit comes before Authenticate, so requests with a bad token pass through
        // it too. The player limit has to wait, because the caller is empty until Authenticate
        // fills it.
        if (route->path != "/v1/health") CheckAddressLimit(context);
        if (route->access == ApiAccess::Caller) {
            Authenticate(context);
            CheckPlayerLimit(context);
        }
        if (route->handle) {
            answer(route->handle(context));
        } else {
            // WaitForChanges moves from answer only after its own checks, so when it throws a
            // refusal, fail can still use answer.
            WaitForChanges(context, answer);
        }
    } catch (const ApiError& e) {
        // ApiError is itself a std::exception, so this handler must stand before the general one
        // or each refusal would become a 500.
        fail(e.status, e.code, e.what());
    } catch (const RedisUnavailable& e) {
        std::fprintf(stderr, "storage unavailable: %s\n", e.what());
        fail(http::status::service_unavailable, "storage_unavailable",
             "The server's storage cannot be reached; try again shortly.");
    } catch (const std::exception& e) {
        // The exception's text goes to the log only; the client gets a fixed message.
        std::fprintf(stderr, "error in %s %s: %s\n", method.c_str(), path.c_str(), e.what());
        fail(http::status::internal_server_error, "internal", "The server failed to answer this request.");
    }
}

}  // namespace rts
