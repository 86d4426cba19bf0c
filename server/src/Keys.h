#pragma once
// Every Redis key the server writes (docs/online.md shows them with an example).
//
// A player's keys carry the player's id as their hash tag, {<playerId>}, so in a cluster they all
// live in one slot and one Lua script may update several of them at once. The leaderboards and
// their names share the tag {lb}, so a board and the names it shows are read from one node.
#include <cstdint>
#include <string>
#include <string_view>

namespace rts::keys {

inline std::string Tag(std::string_view playerId) {
    return "{" + std::string(playerId) + "}";
}

// hash: name, createdAt
inline std::string Player(std::string_view id) {
    return "player:" + Tag(id);
}
// hash: device id -> hash of the device's token secret
inline std::string Devices(std::string_view id) {
    return "devices:" + Tag(id);
}
// hash: achievement id -> percent
inline std::string Achievements(std::string_view id) {
    return "ach:" + Tag(id);
}
// hash: cloud key -> "version|device|updatedAtMs|value"
inline std::string Cloud(std::string_view id) {
    return "cloud:" + Tag(id);
}
// stream of cloud changes: device, keys (comma separated)
inline std::string Feed(std::string_view id) {
    return "feed:" + Tag(id);
}
// sorted set of the player's posted runs (member "playedAtMs:score:runMs", score playedAtMs)
inline std::string ScoreLog(std::string_view id) {
    return "scorelog:" + Tag(id);
}
// counter of the player's requests in one minute
inline std::string PlayerRate(std::string_view id, int64_t minute) {
    return "rate:" + Tag(id) + ":" + std::to_string(minute);
}
// counter of one address's requests of a kind in one minute
inline std::string AddressRate(std::string_view address, std::string_view kind, int64_t minute) {
    return "rate:addr:" + std::string(address) + ":" + std::string(kind) + ":" + std::to_string(minute);
}
// string: player id, for 10 minutes
inline std::string LinkCode(std::string_view code) {
    return "link:" + std::string(code);
}

// sorted sets: player id -> best score, all time and per week (named by the week's Sunday)
inline std::string BoardAllTime() {
    return "{lb}:alltime";
}
inline std::string BoardWeek(std::string_view sunday) {
    return "{lb}:week:" + std::string(sunday);
}
// hash: player id -> display name
inline std::string BoardNames() {
    return "{lb}:names";
}

// stream of analytics events
inline std::string Analytics() {
    return "analytics";
}

}  // namespace rts::keys
