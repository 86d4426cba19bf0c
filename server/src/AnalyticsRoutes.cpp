/*
 * Takes a batch of events from an authenticated player and appends them to one Redis stream.
 * PostAnalytics checks the whole batch first, flattening each event into three script arguments,
 * and then hands them all over in a single script run. A bad event anywhere therefore refuses the
 * batch before anything is stored.
 */
#include "Keys.h"
#include "Routes.h"

namespace rts {

namespace {

// The refusal texts below spell out 100, 16 and 128 as digits, so a changed limit needs its text
// changed too.
constexpr size_t AnalyticsRoutesMaxEvents = 100;
constexpr size_t AnalyticsRoutesMaxParameters = 16;
constexpr size_t AnalyticsRoutesMaxText = 128;
// The stream keeps about this many events; older ones are trimmed as new ones come in (a
// collector reading the stream is expected to keep up).
constexpr int AnalyticsRoutesStreamLength = 100000;

// ARGV[1] is the stream length, ARGV[2] the player, and name, time and parameters follow in threes
// from ARGV[3]. Two events make 8 arguments, so the script returns (8 - 2) / 3 = 2.
const RedisScript AnalyticsRoutesAppend{R"lua(
for i = 3, #ARGV, 3 do
  redis.call('XADD', KEYS[1], 'MAXLEN', '~', ARGV[1], '*', 'player', ARGV[2], 'name', ARGV[i],
             'at', ARGV[i + 1], 'params', ARGV[i + 2])
end
return (#ARGV - 2) / 3
)lua"};

[[noreturn]] void AnalyticsRoutesRefuse(const std::string& message) {
    throw ApiError(http::status::bad_request, "bad_event", message);
}

}  // namespace

HttpResponse PostAnalytics(RequestContext& context) {
    Json body = context.BodyObject();
    auto events = body.find("events");
    if (events == body.end() || !events->is_array() || events->empty() ||
        events->size() > AnalyticsRoutesMaxEvents)
        AnalyticsRoutesRefuse("\"events\" must be an array of 1 to 100 events.");
    int64_t now = context.clock.NowMs();
    std::vector<std::string> args{std::to_string(AnalyticsRoutesStreamLength), context.Who().playerId};
    for (const Json& event : *events) {
        if (!event.is_object()) AnalyticsRoutesRefuse("Each event must be an object.");
        std::string name = RequireString(event, "name", 64);
        if (!IsPlainName(name, 64)) AnalyticsRoutesRefuse("An event name is letters, digits and '_'.");
        // The clock was read once before the loop, so events of one batch that carry no time share
        // the same value.
        int64_t at = OptionalInteger(event, "at", 0, INT64_MAX).value_or(now);
        Json params = Json::object();
        if (auto p = event.find("params"); p != event.end()) {
            if (!p->is_object() || p->size() > AnalyticsRoutesMaxParameters)
                AnalyticsRoutesRefuse("\"params\" must be an object of at most 16 parameters.");
            for (auto& [key, value] : p->items()) {
                if (!IsPlainName(key, 64))
                    AnalyticsRoutesRefuse("A parameter name is letters, digits and '_'.");
                // Booleans, null, arrays and nested objects are refused.
                bool ok = value.is_number() ||
                          (value.is_string() && value.get<std::string>().size() <= AnalyticsRoutesMaxText);
                if (!ok) AnalyticsRoutesRefuse("A parameter is a number or a text of at most 128 bytes.");
            }
            // An event without parameters is stored with "{}".
            params = *p;
        }
        args.push_back(name);
        args.push_back(std::to_string(at));
        args.push_back(params.dump());
    }
    RedisReply added = context.redis.Eval(AnalyticsRoutesAppend, {keys::Analytics()}, args);
    if (added.IsError()) throw RedisCommandError("analytics: " + added.str);
    return JsonResponse(context, http::status::ok, {{"stored", added.integer}});
}

}  // namespace rts
