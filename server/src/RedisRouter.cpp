// Redis Cluster routing. hiredis 0.14 (Debian 12's) speaks to one node and has no cluster mode,
// so the small part of the cluster protocol the server needs lives here, in one place:
// - the key's hash slot (CRC16 mod 16384, honouring a {hash tag}), so that every key of one
//   player, tagged with the player's id, lands in one slot and a Lua script may touch them all;
// - the slot map, read with CLUSTER SLOTS from any reachable node;
// - MOVED (the slot has a new owner: read the map again and retry there) and ASK (the slot is
//   being migrated and this key is already on the target: send ASKING and the command there once,
//   keeping the map);
// - TRYAGAIN and CLUSTERDOWN (a migration or failover in progress: wait a moment and retry), and
//   a lost node (read the map again from the others: a replica may have taken over).
// A single Redis is the same router with one node that owns every slot.
#include "RedisRouter.h"

#include <charconv>
#include <chrono>
#include <thread>

namespace rts {

namespace {

// Redirects and retries of one command before it is given up as unavailable.
constexpr int RedisRouterMaxAttempts = 8;
constexpr auto RedisRouterRetryPause = std::chrono::milliseconds(100);

// CRC16-CCITT (XModem): polynomial 0x1021, initial value 0, as Redis Cluster hashes keys.
uint16_t RedisRouterCrc16(std::string_view data) {
    uint16_t crc = 0;
    for (unsigned char byte : data) {
        crc ^= static_cast<uint16_t>(byte) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc =
                (crc & 0x8000) ? static_cast<uint16_t>((crc << 1) ^ 0x1021) : static_cast<uint16_t>(crc << 1);
    }
    return crc;
}

// "MOVED 3999 127.0.0.1:6381" -> slot and endpoint.
bool RedisRouterParseRedirect(const std::string& error, uint16_t& slot, RedisEndpoint& to) {
    size_t first = error.find(' ');
    if (first == std::string::npos) return false;
    size_t second = error.find(' ', first + 1);
    if (second == std::string::npos) return false;
    unsigned value = 0;
    auto [p, ec] = std::from_chars(error.data() + first + 1, error.data() + second, value);
    if (ec != std::errc() || value >= RedisRouter::SlotCount) return false;
    slot = static_cast<uint16_t>(value);
    return ParseRedisEndpoint(std::string_view(error).substr(second + 1), to);
}

}  // namespace

bool ParseRedisEndpoint(std::string_view text, RedisEndpoint& out) {
    size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) return false;
    int port = 0;
    auto [p, ec] = std::from_chars(text.data() + colon + 1, text.data() + text.size(), port);
    if (ec != std::errc() || p != text.data() + text.size() || port <= 0 || port > 65535) return false;
    out.host = colon == 0 ? "127.0.0.1" : std::string(text.substr(0, colon));
    out.port = port;
    return true;
}

RedisRouter::RedisRouter(std::vector<RedisEndpoint> seeds, bool cluster)
    : seeds_(std::move(seeds)), cluster_(cluster) {
    slotOwner_.fill(-1);
    if (!cluster_ && !seeds_.empty()) {
        nodes_ = {seeds_.front()};
        slotOwner_.fill(0);
        haveSlots_ = true;
    }
}

uint16_t RedisRouter::KeySlot(std::string_view key) {
    size_t open = key.find('{');
    if (open != std::string_view::npos) {
        size_t close = key.find('}', open + 1);
        if (close != std::string_view::npos && close > open + 1) key = key.substr(open + 1, close - open - 1);
    }
    return RedisRouterCrc16(key) % SlotCount;
}

RedisConnection& RedisRouter::ConnectionTo(const RedisEndpoint& endpoint) {
    auto& slot = connections_[endpoint];
    if (!slot) slot = std::make_unique<RedisConnection>(endpoint.host, endpoint.port);
    return *slot;
}

void RedisRouter::ForgetConnection(const RedisEndpoint& endpoint) {
    connections_.erase(endpoint);
}

bool RedisRouter::RefreshSlots() {
    if (!cluster_) return true;
    // Ask the nodes of the last map first (they know of failovers), then the seeds.
    std::vector<RedisEndpoint> candidates = nodes_;
    candidates.insert(candidates.end(), seeds_.begin(), seeds_.end());
    for (const RedisEndpoint& candidate : candidates) {
        RedisReply map;
        try {
            map = ConnectionTo(candidate).Command({"CLUSTER", "SLOTS"});
        } catch (const RedisUnavailable&) {
            ForgetConnection(candidate);
            continue;
        }
        if (!map.IsArray() || map.elements.empty()) continue;
        std::vector<RedisEndpoint> nodes;
        std::array<int16_t, SlotCount> owner;
        owner.fill(-1);
        for (const RedisReply& range : map.elements) {
            // [start, end, [host, port, id], replicas...]
            if (range.elements.size() < 3 || range.elements[2].elements.size() < 2) continue;
            RedisEndpoint master{range.elements[2].elements[0].str,
                                 static_cast<int>(range.elements[2].elements[1].integer)};
            if (master.host.empty()) master.host = candidate.host;
            size_t index = 0;
            while (index < nodes.size() && nodes[index] != master)
                ++index;
            if (index == nodes.size()) nodes.push_back(master);
            for (int64_t s = range.elements[0].integer; s <= range.elements[1].integer && s < SlotCount; ++s)
                owner[static_cast<size_t>(s)] = static_cast<int16_t>(index);
        }
        if (nodes.empty()) continue;
        nodes_ = std::move(nodes);
        slotOwner_ = owner;
        haveSlots_ = true;
        return true;
    }
    return false;
}

const RedisEndpoint* RedisRouter::OwnerOf(uint16_t slot) {
    if (!haveSlots_ || slotOwner_[slot] < 0) RefreshSlots();
    int16_t index = slotOwner_[slot];
    return index < 0 ? nullptr : &nodes_[static_cast<size_t>(index)];
}

RedisReply RedisRouter::Command(std::string_view key, const std::vector<std::string>& args) {
    uint16_t slot = KeySlot(key);
    std::string lastProblem = "no node owns slot " + std::to_string(slot);
    for (int attempt = 0; attempt < RedisRouterMaxAttempts; ++attempt) {
        if (attempt > 1) std::this_thread::sleep_for(RedisRouterRetryPause);
        const RedisEndpoint* owner = OwnerOf(slot);
        if (!owner) continue;
        RedisEndpoint target = *owner;
        RedisReply reply;
        try {
            reply = ConnectionTo(target).Command(args);
        } catch (const RedisUnavailable& e) {
            lastProblem = e.what();
            ForgetConnection(target);
            if (!cluster_) throw;
            RefreshSlots();
            continue;
        }
        if (!cluster_ || !reply.IsError()) return reply;
        uint16_t redirectSlot = 0;
        RedisEndpoint to;
        if (reply.IsErrorOf("MOVED") && RedisRouterParseRedirect(reply.str, redirectSlot, to)) {
            ++movedCount_;
            // One slot moved usually means the map changed: read it whole, and at least trust
            // the redirect for this slot.
            RefreshSlots();
            size_t index = 0;
            while (index < nodes_.size() && nodes_[index] != to)
                ++index;
            if (index == nodes_.size()) nodes_.push_back(to);
            slotOwner_[redirectSlot] = static_cast<int16_t>(index);
            lastProblem = reply.str;
            continue;
        }
        if (reply.IsErrorOf("ASK") && RedisRouterParseRedirect(reply.str, redirectSlot, to)) {
            ++askCount_;
            try {
                std::vector<RedisReply> both = ConnectionTo(to).Pipeline({{"ASKING"}, args});
                if (!both[1].IsErrorOf("TRYAGAIN")) return both[1];
                lastProblem = both[1].str;
            } catch (const RedisUnavailable& e) {
                lastProblem = e.what();
                ForgetConnection(to);
            }
            continue;
        }
        if (reply.IsErrorOf("TRYAGAIN") || reply.IsErrorOf("CLUSTERDOWN")) {
            lastProblem = reply.str;
            RefreshSlots();
            continue;
        }
        return reply;
    }
    throw RedisUnavailable("redis slot " + std::to_string(slot) + ": " + lastProblem);
}

RedisReply RedisRouter::Checked(std::string_view key, const std::vector<std::string>& args) {
    RedisReply reply = Command(key, args);
    if (reply.IsError()) throw RedisCommandError(args.front() + ": " + reply.str);
    return reply;
}

RedisReply RedisRouter::Eval(const RedisScript& script, const std::vector<std::string>& keys,
                             const std::vector<std::string>& args) {
    const std::string& routeKey = keys.empty() ? std::string() : keys.front();
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::string& sha = scriptSha_[&script];
        if (sha.empty()) sha = Checked(routeKey, {"SCRIPT", "LOAD", script.text}).str;
        std::vector<std::string> command{"EVALSHA", sha, std::to_string(keys.size())};
        command.insert(command.end(), keys.begin(), keys.end());
        command.insert(command.end(), args.begin(), args.end());
        RedisReply reply = Command(routeKey, command);
        // A node that never saw the script (another master, a restarted or promoted one).
        if (reply.IsErrorOf("NOSCRIPT")) {
            sha.clear();
            continue;
        }
        return reply;
    }
    throw RedisCommandError("script could not be loaded");
}

}  // namespace rts
