/*
 * Turns the command line into ServerOptions, reading from left to right and stopping at the first
 * argument it cannot use, with a message in error. Options that are not given keep the defaults
 * already in out, and a repeated option overrides the earlier one. After a failure, out may
 * already hold the options read before it.
 */
#include "ServerOptions.h"

#include <charconv>

namespace rts {

namespace {

// The whole text must be one number: "80x" fails because parsing stops before the end, an empty
// text or an overflow sets ec, and a leading "+" or space is not accepted. On failure out keeps
// its old value.
bool ServerOptionsNumber(const std::string& text, int64_t min, int64_t max, int64_t& out) {
    int64_t value = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || p != text.data() + text.size() || value < min || value > max) return false;
    out = value;
    return true;
}

}  // namespace

const char* ServerOptionsUsage() {
    return "usage: road-trot-server [--listen ADDRESS] [--port N] [--redis HOST:PORT[,HOST:PORT...]] "
           "[--cluster]\n"
           "                        [--threads N] [--quiet] [--address-limit N] [--player-limit N]\n"
           "                        [--register-limit N] [--clock-start EPOCH_SECONDS]\n"
           "limits are requests a minute: from one address, by one player, new players from one address\n";
}

bool ParseServerOptions(const std::vector<std::string>& args, ServerOptions& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i past it, so the loop does not read it as an option.
        // It is taken as it stands: "--listen --quiet" makes "--quiet" the address.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        int64_t n = 0;
        if (a == "--cluster") {
            out.cluster = true;
        } else if (a == "--quiet") {
            out.logRequests = false;
        } else if (a == "--listen") {
            if (!value(out.listenAddress)) return false;
        } else if (a == "--port" || a == "--threads" || a == "--address-limit" || a == "--player-limit" ||
                   a == "--register-limit" || a == "--clock-start") {
            if (!value(v)) return false;
            // Port and clock start may be 0, which has a meaning of its own for both; threads and
            // limits start at 1. The maximum also keeps the casts to int below from losing digits.
            int64_t max = a == "--port" ? 65535 : a == "--clock-start" ? 32503680000 : 1000000;
            int64_t min = a == "--port" || a == "--clock-start" ? 0 : 1;
            if (!ServerOptionsNumber(v, min, max, n)) {
                error = a + " takes a whole number from " + std::to_string(min) + " to " +
                        std::to_string(max) + ", not \"" + v + "\"";
                return false;
            }
            if (a == "--port") out.port = static_cast<int>(n);
            if (a == "--threads") out.threads = static_cast<int>(n);
            if (a == "--address-limit") out.addressRequestsPerMinute = static_cast<int>(n);
            if (a == "--player-limit") out.playerRequestsPerMinute = static_cast<int>(n);
            if (a == "--register-limit") out.registrationsPerMinute = static_cast<int>(n);
            if (a == "--clock-start") out.clockStartSeconds = n;
        } else if (a == "--redis") {
            if (!value(v)) return false;
            // The list given replaces the default endpoint instead of adding to it.
            out.redis.clear();
            size_t start = 0;
            // "h1:7000,h2:7001" has its comma at 7, so the second part starts at 8 and the missing
            // next comma ends the loop. "<=" lets an empty part after a trailing comma reach
            // ParseRedisEndpoint instead of being dropped silently.
            while (start <= v.size()) {
                size_t comma = v.find(',', start);
                std::string part =
                    v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                RedisEndpoint endpoint;
                if (!ParseRedisEndpoint(part, endpoint)) {
                    error = "--redis takes HOST:PORT (several separated by commas), not \"" + part + "\"";
                    return false;
                }
                out.redis.push_back(endpoint);
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace rts
