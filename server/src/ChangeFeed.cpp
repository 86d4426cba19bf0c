// The change feed a device long-polls: GET /v1/cloud/changes?since=CURSOR answers as soon as
// another device of the player has changed cloud keys after CURSOR, or after the wait (25 s)
// with none. The server keeps nothing between polls: each waiting request looks at the player's
// feed stream every quarter second (one XRANGE), so any copy of the server sees changes written
// through any other within a fraction of a second.
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <memory>
#include <regex>
#include <set>

#include "Keys.h"
#include "Routes.h"
#include "ThreadRouter.h"

namespace rts {

namespace {

constexpr int ChangeFeedMaxWaitSeconds = 25;
constexpr auto ChangeFeedPollInterval = std::chrono::milliseconds(250);
constexpr int ChangeFeedReadCount = 200;

struct ChangeFeedWait : std::enable_shared_from_this<ChangeFeedWait> {
    ChangeFeedWait(boost::asio::any_io_executor executor, const HttpRequest& request)
        : timer(executor), version(request.version()), keepAlive(request.keep_alive()) {}

    boost::asio::steady_timer timer;
    unsigned version;
    bool keepAlive;
    Caller caller;
    std::string cursor;
    std::chrono::steady_clock::time_point deadline;
    Respond respond;

    void Answer(http::status status, const Json& body) {
        HttpResponse response{status, version};
        response.set(http::field::content_type, "application/json");
        response.set(http::field::cache_control, "no-store");
        response.keep_alive(keepAlive);
        response.body() = body.dump();
        response.prepare_payload();
        respond(std::move(response));
    }

    // One look at the feed; answers when another device changed keys or the wait is over,
    // otherwise looks again a moment later.
    void Poll() {
        std::set<std::string> changed;
        try {
            RedisRouter& redis = ThreadRouter();
            std::string feed = keys::Feed(caller.playerId);
            RedisReply entries = redis.Checked(
                feed, {"XRANGE", feed, "(" + cursor, "+", "COUNT", std::to_string(ChangeFeedReadCount)});
            for (const RedisReply& entry : entries.elements) {
                if (entry.elements.size() < 2) continue;
                cursor = entry.elements[0].str;
                std::string device, keyList;
                const auto& fields = entry.elements[1].elements;
                for (size_t i = 0; i + 1 < fields.size(); i += 2) {
                    if (fields[i].str == "device") device = fields[i + 1].str;
                    if (fields[i].str == "keys") keyList = fields[i + 1].str;
                }
                if (device == caller.deviceId) continue;
                size_t start = 0;
                while (start < keyList.size()) {
                    size_t comma = keyList.find(',', start);
                    if (comma == std::string::npos) comma = keyList.size();
                    changed.insert(keyList.substr(start, comma - start));
                    start = comma + 1;
                }
            }
        } catch (const RedisUnavailable&) {
            Answer(
                http::status::service_unavailable,
                {{"error", "storage_unavailable"}, {"message", "The server's storage cannot be reached."}});
            return;
        } catch (const std::exception&) {
            Answer(http::status::internal_server_error,
                   {{"error", "internal"}, {"message", "The server failed to answer this request."}});
            return;
        }
        if (!changed.empty() || std::chrono::steady_clock::now() >= deadline) {
            Answer(http::status::ok, {{"cursor", cursor}, {"keys", Json(changed)}});
            return;
        }
        timer.expires_after(ChangeFeedPollInterval);
        timer.async_wait([self = shared_from_this()](boost::system::error_code ec) {
            if (!ec) self->Poll();
        });
    }
};

bool ChangeFeedIsCursor(const std::string& text) {
    static const std::regex form("[0-9]{1,20}-[0-9]{1,20}");
    return std::regex_match(text, form);
}

}  // namespace

void WaitForChanges(RequestContext& context, Respond& respond) {
    int waitSeconds = ChangeFeedMaxWaitSeconds;
    if (context.query.count("wait")) {
        const std::string& text = context.query.at("wait");
        char* end = nullptr;
        long value = std::strtol(text.c_str(), &end, 10);
        if (text.empty() || *end != '\0' || value < 0 || value > ChangeFeedMaxWaitSeconds)
            throw ApiError(http::status::bad_request, "bad_wait", "\"wait\" must be from 0 to 25 seconds.");
        waitSeconds = static_cast<int>(value);
    }
    // Everything that can refuse the request comes before `respond` is taken over.
    std::string feed = keys::Feed(context.Who().playerId);
    auto since = context.query.find("since");
    std::string cursor;
    bool answerNow = since == context.query.end();
    if (answerNow) {
        // No cursor yet: answer at once with where the feed stands, to poll from.
        RedisReply last = context.redis.Checked(feed, {"XREVRANGE", feed, "+", "-", "COUNT", "1"});
        cursor = last.elements.empty() ? "0-0" : last.elements[0].elements[0].str;
    } else if (!ChangeFeedIsCursor(since->second)) {
        throw ApiError(http::status::bad_request, "bad_cursor",
                       "\"since\" must be a cursor this server gave.");
    } else {
        cursor = since->second;
    }
    auto wait = std::make_shared<ChangeFeedWait>(context.executor, context.request);
    wait->caller = context.Who();
    wait->respond = std::move(respond);
    wait->deadline = std::chrono::steady_clock::now() + std::chrono::seconds(waitSeconds);
    wait->cursor = cursor;
    if (answerNow) {
        wait->Answer(http::status::ok, {{"cursor", wait->cursor}, {"keys", Json::array()}});
        return;
    }
    wait->Poll();
}

}  // namespace rts
