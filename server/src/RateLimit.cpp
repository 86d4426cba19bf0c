#include "RateLimit.h"

#include "Keys.h"

namespace rts {

namespace {

// A window's counter outlives its minute a little, so a slow clock of another copy still counts.
constexpr int RateLimitKeySeconds = 120;

const RedisScript RateLimitIncrement{R"lua(
local n = redis.call('INCR', KEYS[1])
if n == 1 then redis.call('EXPIRE', KEYS[1], ARGV[1]) end
return n
)lua"};

}  // namespace

int64_t MinuteOf(int64_t nowMs) {
    return nowMs / 60000;
}

bool CountWithinLimit(RequestContext& context, const std::string& key, int limit) {
    RedisReply n = context.redis.Eval(RateLimitIncrement, {key}, {std::to_string(RateLimitKeySeconds)});
    if (n.IsError()) throw RedisCommandError("rate counter: " + n.str);
    return n.integer <= limit;
}

void CheckAddressLimit(RequestContext& context) {
    std::string key = keys::AddressRate(context.address, "all", MinuteOf(context.clock.NowMs()));
    bool within = true;
    try {
        within = CountWithinLimit(context, key, context.options.addressRequestsPerMinute);
    } catch (const RedisUnavailable&) {
        // The counter's slot may sit on a cluster master that is down while the player's own
        // keys are fine: the request goes on uncounted rather than failing with that master.
    }
    if (!within)
        throw ApiError(http::status::too_many_requests, "rate_limited",
                       "Too many requests from this address; try again in a minute.");
}

void CheckPlayerLimit(RequestContext& context) {
    std::string key = keys::PlayerRate(context.Who().playerId, MinuteOf(context.clock.NowMs()));
    if (!CountWithinLimit(context, key, context.options.playerRequestsPerMinute))
        throw ApiError(http::status::too_many_requests, "rate_limited",
                       "Too many requests for this player; try again in a minute.");
}

}  // namespace rts
