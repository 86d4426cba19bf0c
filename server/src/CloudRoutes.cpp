/*
 * Serves a player's cloud copy, one Redis hash whose fields hold a value with its version, device
 * and time. GetCloud returns the whole hash. PutCloud checks all the keys sent, then lets one
 * script compare versions, store the newer entries and add the accepted names to the change feed
 * that WaitForChanges reads. Redis runs the script as one step, so two devices writing the same
 * key at once cannot replace a newer version with an older one.
 */
#include "Keys.h"
#include "Routes.h"

namespace rts {

namespace {

// The refusal text in PutCloud states this 64 in words of its own and must change with it.
constexpr size_t CloudRoutesMaxKeysPerPut = 64;
// The game mirrors about 120 keys (its counters and one flag per character).
constexpr int CloudRoutesMaxKeys = 512;
// The feed holds the last changes for a week; a device away for longer (or past 200 changes)
// reads the whole copy again with GET /v1/cloud, as a new install does.
constexpr int CloudRoutesFeedLength = 200;
// This is 604,800,000 ms. The expiry is set again with each accepted put, so the feed disappears a
// week after the last one.
constexpr int64_t CloudRoutesFeedMs = 7LL * 24 * 3600 * 1000;
// Versions are compared in Lua, whose numbers are doubles: whole numbers stay exact up to 2^53.
constexpr int64_t CloudRoutesMaxVersion = (1LL << 53) - 1;

// Each key is taken when its version is newer than the stored one, and refused (answered with
// the stored entry) otherwise; the accepted keys go into the change feed as one entry.
const RedisScript CloudRoutesPut{R"lua(
local accepted, refused = {}, {}
local count = redis.call('HLEN', KEYS[1])
for i = 6, #ARGV, 3 do
  local key, version = ARGV[i], tonumber(ARGV[i + 1])
  local old = redis.call('HGET', KEYS[1], key)
  local oldVersion = -1
  if old then oldVersion = tonumber(string.match(old, '^(%d+)|')) end
  if not old and count >= tonumber(ARGV[4]) then
    refused[#refused + 1] = key
    refused[#refused + 1] = 'full'
  elseif version > oldVersion then
    redis.call('HSET', KEYS[1], key, ARGV[i + 1] .. '|' .. ARGV[1] .. '|' .. ARGV[2] .. '|' .. ARGV[i + 2])
    if not old then count = count + 1 end
    accepted[#accepted + 1] = key
  else
    refused[#refused + 1] = key
    refused[#refused + 1] = old
  end
end
local id = ''
if #accepted > 0 then
  id = redis.call('XADD', KEYS[2], 'MAXLEN', '~', ARGV[3], '*', 'device', ARGV[1], 'keys', table.concat(accepted, ','))
  redis.call('PEXPIRE', KEYS[2], ARGV[5])
end
return {id, accepted, refused}
)lua"};

// "version|device|updatedAtMs|value" -> {value, version, device, updatedAt}
Json CloudRoutesEntry(const std::string& stored) {
    // "7|ab12|1700000000000|true" has its bars at 1, 6 and 20, giving version 7, device "ab12",
    // the time and the value "true". The value comes last, so the search never has to look inside
    // it.
    size_t a = stored.find('|');
    size_t b = stored.find('|', a + 1);
    size_t c = stored.find('|', b + 1);
    // When a bar is missing, npos + 1 wraps to 0 and the next search starts over, so all three
    // positions must be tested.
    if (a == std::string::npos || b == std::string::npos || c == std::string::npos)
        throw RedisCommandError("cloud entry in an unknown form");
    return {{"value", Json::parse(stored.substr(c + 1), nullptr, false)},
            {"version", std::stoll(stored.substr(0, a))},
            {"device", stored.substr(a + 1, b - a - 1)},
            {"updatedAt", std::stoll(stored.substr(b + 1, c - b - 1))}};
}

}  // namespace

HttpResponse GetCloud(RequestContext& context) {
    std::string key = keys::Cloud(context.Who().playerId);
    RedisReply all = context.redis.Checked(key, {"HGETALL", key});
    Json table = Json::object();
    // HGETALL replies with names and values in turn. A player with nothing stored gets an empty
    // object, and one entry without its three bars fails the whole request.
    for (size_t i = 0; i + 1 < all.elements.size(); i += 2)
        table[all.elements[i].str] = CloudRoutesEntry(all.elements[i + 1].str);
    return JsonResponse(context, http::status::ok, {{"keys", table}});
}

HttpResponse PutCloud(RequestContext& context) {
    Json body = context.BodyObject();
    auto it = body.find("keys");
    if (it == body.end() || !it->is_object() || it->empty() || it->size() > CloudRoutesMaxKeysPerPut)
        throw ApiError(http::status::bad_request, "bad_field",
                       "\"keys\" must be an object of 1 to 64 keys, each {\"value\": ..., \"version\": N}.");
    const Caller& who = context.Who();
    // The order is fixed by the script: these five are ARGV[1] to ARGV[5], and name, version and
    // value follow in threes from ARGV[6].
    std::vector<std::string> args{who.deviceId, std::to_string(context.clock.NowMs()),
                                  std::to_string(CloudRoutesFeedLength), std::to_string(CloudRoutesMaxKeys),
                                  std::to_string(CloudRoutesFeedMs)};
    for (auto& [name, entry] : it->items()) {
        // IsPlainName allows '.', so it is ruled out separately. Names must also stay free of
        // commas, because the script joins them with ',' in the feed and the change feed splits
        // them there.
        if (!IsPlainName(name, 64) || name.find('.') != std::string::npos)
            throw ApiError(
                http::status::bad_request, "bad_key",
                "Cloud keys are 1 to 64 letters, digits and '_', not \"" + name.substr(0, 64) + "\".");
        if (!entry.is_object())
            throw ApiError(http::status::bad_request, "bad_field",
                           "\"" + name + "\" must be {\"value\", \"version\"}.");
        auto value = entry.find("value");
        if (value == entry.end() || !(value->is_boolean() || value->is_number_integer()))
            throw ApiError(http::status::bad_request, "bad_value",
                           "The value of \"" + name + "\" must be a whole number or true/false.");
        // Starting at 1 keeps each version above the -1 that the script assumes for a key not
        // stored yet.
        int64_t version = RequireInteger(entry, "version", 1, CloudRoutesMaxVersion);
        args.push_back(name);
        args.push_back(std::to_string(version));
        args.push_back(value->dump());
    }
    std::string cloud = keys::Cloud(who.playerId);
    // A key stored at version 5 accepts 6 but refuses another 5. Once the hash holds 512 keys, new
    // names come back as "full" while existing ones can still be updated.
    RedisReply result = context.redis.Eval(CloudRoutesPut, {cloud, keys::Feed(who.playerId)}, args);
    if (result.IsError() || result.elements.size() != 3) throw RedisCommandError("cloud put: " + result.str);

    Json accepted = Json::array();
    for (const RedisReply& key : result.elements[1].elements)
        accepted.push_back(key.str);
    Json refused = Json::object();
    Json full = Json::array();
    const auto& pairs = result.elements[2].elements;
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        // A stored entry contains '|', so it cannot be mistaken for this marker.
        if (pairs[i + 1].str == "full")
            full.push_back(pairs[i].str);
        else
            refused[pairs[i].str] = CloudRoutesEntry(pairs[i + 1].str);
    }
    Json answer{{"accepted", accepted}, {"refused", refused}};
    if (!full.empty()) answer["full"] = full;
    // The script returns an empty id when it accepted nothing, and the cursor is then left out.
    // Otherwise it is the id of the new feed entry, in the form WaitForChanges takes as "since".
    if (!result.elements[0].str.empty()) answer["cursor"] = result.elements[0].str;
    return JsonResponse(context, http::status::ok, answer);
}

}  // namespace rts
