/*
 * Handles player accounts: making a player with its first device, adding a device by a short-lived
 * link code, and reading or changing the display name. All state is in Redis: a hash for each
 * player, a hash of that player's devices, an expiring key for each link code, and one hash of
 * names shared by all players. A device already known to the server asks for a code, and a new
 * device trades it for credentials of its own under the same player id. The name is stored both in
 * the player's hash and in the shared one, so code that changes one must change the other.
 */
#include <sodium.h>

#include "DeviceToken.h"
#include "Keys.h"
#include "RateLimit.h"
#include "Routes.h"

namespace rts {

namespace {

// Link codes: 8 characters of an alphabet without look-alikes (no 0/O, 1/I), shown as
// "ABCD-EFGH"; 40 bits, and failed tries are rate-limited per address.
constexpr std::string_view AccountRoutesCodeAlphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
constexpr int AccountRoutesCodeLength = 8;
// Sets both the key's expiry and the expiresIn sent to the client. LinkDevice's error text spells
// out "10 minutes" by hand, so change the two together.
constexpr int AccountRoutesCodeSeconds = 600;
constexpr int AccountRoutesMaxDevices = 16;
constexpr size_t AccountRoutesMaxNameBytes = 48;
constexpr size_t AccountRoutesMaxNameCharacters = 20;

std::string AccountRoutesNewCode() {
    std::string code;
    // randombytes_uniform picks each index from 0 to 31 without modulo bias, so every character
    // carries a full 5 bits.
    for (int i = 0; i < AccountRoutesCodeLength; ++i)
        code += AccountRoutesCodeAlphabet[randombytes_uniform(
            static_cast<uint32_t>(AccountRoutesCodeAlphabet.size()))];
    return code;
}

// What a player may type: any case, with or without the dash and spaces.
std::string AccountRoutesNormaliseCode(std::string_view typed) {
    std::string code;
    for (char c : typed) {
        if (c == '-' || c == ' ') continue;
        // Only ASCII letters are folded: "abcd-efgh" becomes "ABCDEFGH". Other characters pass
        // through for LinkDevice's alphabet check to refuse.
        code += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return code;
}

Json AccountRoutesCredentials(const DeviceCredentials& credentials) {
    return {{"playerId", credentials.playerId},
            {"deviceId", credentials.deviceId},
            {"token", credentials.Token()}};
}

// The device id is the hash field, so HLEN on this key gives the number of devices. Only
// HashSecret's result is stored; the token itself goes out in the response.
void AccountRoutesAddDevice(RequestContext& context, const DeviceCredentials& credentials) {
    std::string devices = keys::Devices(credentials.playerId);
    context.redis.Checked(devices, {"HSET", devices, credentials.deviceId, HashSecret(credentials.secret)});
}

// UTF-8 text without control characters, 1 to 20 characters; ApiError 400 otherwise.
std::string AccountRoutesCheckName(const std::string& name) {
    size_t characters = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters without this cast.
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7f)
            throw ApiError(http::status::bad_request, "bad_name",
                           "The name may not hold control characters.");
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "é" (C3 A9) counts
        // as one character.
        if ((c & 0xC0) != 0x80) ++characters;
    }
    if (characters == 0 || characters > AccountRoutesMaxNameCharacters)
        throw ApiError(http::status::bad_request, "bad_name", "The name must be 1 to 20 characters long.");
    return name;
}

}  // namespace

HttpResponse RegisterDevice(RequestContext& context) {
    // The minute is part of the key, so each new minute starts a fresh count. The check comes
    // before any write, so a refused call leaves no player behind.
    std::string limitKey = keys::AddressRate(context.address, "register", MinuteOf(context.clock.NowMs()));
    if (!CountWithinLimit(context, limitKey, context.options.registrationsPerMinute))
        throw ApiError(http::status::too_many_requests, "rate_limited",
                       "Too many new players from this address; try again in a minute.");
    // The empty argument gives a new player id, while LinkDevice passes the id of an existing
    // player.
    DeviceCredentials credentials = NewDeviceCredentials({});
    std::string name = "Player " + credentials.playerId.substr(0, 4);
    std::string player = keys::Player(credentials.playerId);
    context.redis.Checked(player,
                          {"HSET", player, "name", name, "createdAt", std::to_string(context.clock.NowMs())});
    context.redis.Checked(keys::BoardNames(), {"HSET", keys::BoardNames(), credentials.playerId, name});
    AccountRoutesAddDevice(context, credentials);
    Json body = AccountRoutesCredentials(credentials);
    body["name"] = name;
    return JsonResponse(context, http::status::created, body);
}

HttpResponse CreateLinkCode(RequestContext& context) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        std::string code = AccountRoutesNewCode();
        std::string key = keys::LinkCode(code);
        // NX makes the claim atomic: a code still live for another player is never overwritten,
        // and the nil reply leads to another draw.
        RedisReply set = context.redis.Checked(
            key, {"SET", key, context.Who().playerId, "NX", "EX", std::to_string(AccountRoutesCodeSeconds)});
        if (set.IsNil()) continue;  // that code is in use: draw another
        // The key holds the code without its dash, which is added only for display and stripped
        // again by AccountRoutesNormaliseCode.
        return JsonResponse(
            context, http::status::created,
            {{"code", code.substr(0, 4) + "-" + code.substr(4)}, {"expiresIn", AccountRoutesCodeSeconds}});
    }
    throw RedisCommandError("no free link code after 5 draws");
}

HttpResponse LinkDevice(RequestContext& context) {
    Json body = context.BodyObject();
    std::string code = AccountRoutesNormaliseCode(RequireString(body, "code", 32));
    std::string limitKey = keys::AddressRate(context.address, "link", MinuteOf(context.clock.NowMs()));
    // Tries past the limit are refused before the code is looked at, so guessing stays slow.
    RedisReply failures = context.redis.Checked(limitKey, {"GET", limitKey});
    // This only reads the counter. It is raised below when a code fails, so successful links use
    // up none of the allowance.
    if (!failures.IsNil() && std::stoll(failures.str) >= context.options.linkFailuresPerMinute)
        throw ApiError(http::status::too_many_requests, "rate_limited",
                       "Too many wrong link codes from this address; try again in a minute.");
    // A malformed code skips the lookup and leaves the reply nil, so it is counted and answered
    // just like an unknown one.
    bool wellFormed = code.size() == AccountRoutesCodeLength &&
                      code.find_first_not_of(AccountRoutesCodeAlphabet) == std::string::npos;
    RedisReply player;
    if (wellFormed) {
        std::string key = keys::LinkCode(code);
        // GETDEL reads and removes the key in one step, so two devices sending the same code
        // cannot both link. The code is spent even if the device limit below then refuses the
        // link.
        player = context.redis.Checked(key, {"GETDEL", key});
    }
    if (player.IsNil()) {
        CountWithinLimit(context, limitKey, context.options.linkFailuresPerMinute);
        throw ApiError(http::status::not_found, "unknown_code",
                       "That link code is not known or has expired (codes last 10 minutes and work once).");
    }
    std::string devices = keys::Devices(player.str);
    // With 15 devices the link goes ahead and makes the 16th; at 16 it is refused.
    if (context.redis.Checked(devices, {"HLEN", devices}).integer >= AccountRoutesMaxDevices)
        throw ApiError(http::status::conflict, "too_many_devices",
                       "This player already has 16 devices; no more can be linked.");
    DeviceCredentials credentials = NewDeviceCredentials(player.str);
    AccountRoutesAddDevice(context, credentials);
    std::string playerKey = keys::Player(player.str);
    Json answer = AccountRoutesCredentials(credentials);
    RedisReply name = context.redis.Checked(playerKey, {"HGET", playerKey, "name"});
    answer["name"] = name.str;
    return JsonResponse(context, http::status::created, answer);
}

HttpResponse GetMe(RequestContext& context) {
    const Caller& who = context.Who();
    std::string player = keys::Player(who.playerId);
    std::string devices = keys::Devices(who.playerId);
    RedisReply name = context.redis.Checked(player, {"HGET", player, "name"});
    RedisReply count = context.redis.Checked(devices, {"HLEN", devices});
    return JsonResponse(context, http::status::ok,
                        {{"playerId", who.playerId},
                         {"deviceId", who.deviceId},
                         {"name", name.str},
                         {"devices", count.integer}});
}

HttpResponse SetName(RequestContext& context) {
    Json body = context.BodyObject();
    std::string name = AccountRoutesCheckName(RequireString(body, "name", AccountRoutesMaxNameBytes));
    const Caller& who = context.Who();
    std::string player = keys::Player(who.playerId);
    context.redis.Checked(player, {"HSET", player, "name", name});
    // Overwrites the entry RegisterDevice made in the shared hash, under the same player id.
    context.redis.Checked(keys::BoardNames(), {"HSET", keys::BoardNames(), who.playerId, name});
    return JsonResponse(context, http::status::ok, {{"name", name}});
}

}  // namespace rts
