// server-load: N simulated players against one or more copies of road-trot-server for a while,
// each posting scores (one every 5 s, as fast as the game allows), writing cloud keys and reading
// the leaderboards; then every acknowledged write is read back and checked.
//
//   server-load --servers 127.0.0.1:8470[,127.0.0.1:8471] --players 200 --seconds 60 --threads 16
//
// The servers should run with limits that let one loopback address carry every player
// (--address-limit 1000000 --player-limit 100000): the tool measures the server, not its limits.
#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "RedisRouter.h"
#include "TestHttp.h"

namespace {

using Clock = std::chrono::steady_clock;
using rts::test::TestAnswer;
using rts::test::TestHttpClient;

constexpr auto ServerLoadScoreInterval = std::chrono::seconds(5);
constexpr int ServerLoadCloudKeys = 8;

// A player belongs to exactly one worker while the load runs, so its fields need no lock. The main
// thread uses them only before the workers start and after they are joined.
struct ServerLoadPlayer {
    std::string token;
    std::unique_ptr<TestHttpClient> client;
    Clock::time_point nextScore;
    // -1 means no score was acknowledged, which the final check skips; 0 is a real score.
    int64_t bestAcked = -1;
    std::map<std::string, std::pair<int64_t, int64_t>> cloudAcked;  // key -> version, value
    // One counter serves all of the player's keys, so versions rise within each key, with gaps.
    int64_t nextVersion = 1;
};

// Figures of one route in one worker, merged after the join.
struct ServerLoadRoute {
    std::vector<double> ms;
    int64_t errors = 0;
};

// Sorts the caller's vector in place and takes the element at p times the size. For 200 samples, p
// = 0.99 gives index 198; the cap keeps p = 1 inside the vector. No samples give 0.
double ServerLoadPercentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

}  // namespace

// Registers the players, runs the timed load, prints the figures per route, then reads the
// acknowledged writes back. Exits with 2 for an unknown option or a bad server list, and with 1
// when setup, any timed request or any check fails.
int main(int argc, char** argv) {
    std::vector<rts::RedisEndpoint> servers;
    int players = 100, seconds = 60, threads = 8;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i], v = argv[i + 1];
        if (a == "--servers") {
            size_t start = 0;
            for (;;) {
                size_t comma = v.find(',', start);
                rts::RedisEndpoint e;
                if (!rts::ParseRedisEndpoint(v.substr(start, comma - start), e)) {
                    std::fprintf(stderr, "server-load: --servers takes HOST:PORT[,HOST:PORT...]\n");
                    return 2;
                }
                servers.push_back(e);
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        } else if (a == "--players") {
            players = std::stoi(v);
        } else if (a == "--seconds") {
            seconds = std::stoi(v);
        } else if (a == "--threads") {
            threads = std::stoi(v);
        } else {
            std::fprintf(stderr, "server-load: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    if (servers.empty()) servers.push_back({"127.0.0.1", 8470});
    // libsodium returns 1 when it is already initialised, so only a negative result is a failure.
    if (sodium_init() < 0) return 1;

    std::vector<ServerLoadPlayer> all(static_cast<size_t>(players));
    for (size_t i = 0; i < all.size(); ++i) {
        // Players are dealt to the servers in turn and stay there: with two servers, even indices
        // use the first and odd ones the second.
        all[i].client = std::make_unique<TestHttpClient>(servers[i % servers.size()].port,
                                                         servers[i % servers.size()].host);
        TestAnswer r = all[i].client->Post("/v1/register", nlohmann::json::object());
        if (r.status != 201) {
            std::fprintf(stderr, "server-load: register answered %d %s\n", r.status, r.body.dump().c_str());
            return 1;
        }
        all[i].token = r.body["token"];
        // Spreads the first scores over the 5 s interval, so the players do not all post at once:
        // player 100 is due 3700 ms after its registration, player 136 wraps round to 32 ms.
        all[i].nextScore = Clock::now() + std::chrono::milliseconds(static_cast<int>(i * 37 % 5000));
    }

    const char* names[] = {"POST /v1/scores", "PUT /v1/cloud", "GET /v1/leaderboard"};
    // Each worker appends to its own element, so timing a request takes no lock. The vector is
    // sized before the threads start and must not grow while they run.
    std::vector<std::array<ServerLoadRoute, 3>> perThread(static_cast<size_t>(threads));
    // The clock starts after registration, which therefore takes nothing from the measured time.
    auto end = Clock::now() + std::chrono::seconds(seconds);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // t is captured by value because the loop changes it while earlier workers are running;
        // the rest is shared by reference and outlives the join.
        workers.emplace_back([&, t] {
            // Each worker has its own generator with a fixed seed, so no two threads share one.
            std::mt19937 draw(static_cast<unsigned>(t) * 7919u + 1u);
            auto& routes = perThread[static_cast<size_t>(t)];
            while (Clock::now() < end) {
                // Worker t takes every threads-th player: with 8 threads, worker 2 serves players
                // 2, 10, 18 and so on. It sends one request at a time, so slow answers lower the
                // request rate. The end is checked before each request, and one already sent may
                // finish after it.
                for (size_t i = static_cast<size_t>(t); i < all.size() && Clock::now() < end;
                     i += static_cast<size_t>(threads)) {
                    ServerLoadPlayer& p = all[i];
                    int route = 0;
                    nlohmann::json body;
                    auto now = Clock::now();
                    if (now >= p.nextScore) {
                        route = 0;
                        // Counted from now rather than from the missed due time, so a late player
                        // does not catch up with a burst. It moves on even if the post then fails.
                        p.nextScore = now + ServerLoadScoreInterval;
                    } else {
                        // Until the next score is due, turns split about evenly between cloud
                        // writes and leaderboard reads.
                        route = draw() % 2 ? 1 : 2;
                    }
                    auto started = Clock::now();
                    TestAnswer a;
                    int64_t score = 0, value = 0, version = 0;
                    std::string key;
                    try {
                        if (route == 0) {
                            score = static_cast<int64_t>(draw() % 300);
                            a = p.client->Post("/v1/scores", {{"score", score}, {"runMs", 60000}}, p.token);
                        } else if (route == 1) {
                            key = "key" + std::to_string(draw() % ServerLoadCloudKeys);
                            value = static_cast<int64_t>(draw());
                            // The version is used up before sending, so a write whose answer was
                            // lost never shares its number with a later one.
                            version = p.nextVersion++;
                            a = p.client->Put("/v1/cloud",
                                              {{"keys", {{key, {{"value", value}, {"version", version}}}}}},
                                              p.token);
                        } else {
                            a = p.client->Get(draw() % 2 ? "/v1/leaderboard?scope=week&limit=4"
                                                         : "/v1/leaderboard?scope=alltime&limit=10",
                                              p.token);
                        }
                    } catch (const std::exception&) {
                        // An exception is recorded as status 0, so it counts as an error instead
                        // of ending the thread.
                        a.status = 0;
                    }
                    double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
                    // Failed requests are timed too, and so are part of the request counts and
                    // percentiles.
                    routes[static_cast<size_t>(route)].ms.push_back(ms);
                    if (a.status != 200) {
                        ++routes[static_cast<size_t>(route)].errors;
                        continue;
                    }
                    if (route == 0) p.bestAcked = std::max(p.bestAcked, score);
                    // A 200 answer alone is not enough: the write is expected back only if the
                    // server lists something as accepted. The newest accepted pair replaces the
                    // older one for that key.
                    if (route == 1 && !a.body["accepted"].empty()) p.cloudAcked[key] = {version, value};
                }
            }
        });
    }
    // The figures and the players' acknowledged values may be read only once all workers have
    // ended.
    for (auto& w : workers)
        w.join();

    int64_t total = 0, errors = 0;
    std::printf("%d players, %d s, %zu server copies, %d client threads\n", players, seconds, servers.size(),
                threads);
    std::printf("%-22s %9s %9s %8s %8s %7s\n", "route", "requests", "per s", "p50 ms", "p99 ms", "errors");
    for (int r = 0; r < 3; ++r) {
        std::vector<double> ms;
        int64_t e = 0;
        for (auto& t : perThread) {
            // The raw times are pooled because percentiles of separate workers cannot be combined
            // afterwards.
            ms.insert(ms.end(), t[static_cast<size_t>(r)].ms.begin(), t[static_cast<size_t>(r)].ms.end());
            e += t[static_cast<size_t>(r)].errors;
        }
        total += static_cast<int64_t>(ms.size());
        errors += e;
        size_t n = ms.size();
        double p50 = ServerLoadPercentile(ms, 0.50), p99 = ServerLoadPercentile(ms, 0.99);
        // Rates divide by the requested duration: 12000 requests with --seconds 60 print as 200
        // per second.
        std::printf("%-22s %9zu %9.0f %8.2f %8.2f %7lld\n", names[r], n, static_cast<double>(n) / seconds,
                    p50, p99, static_cast<long long>(e));
    }
    std::printf("%-22s %9lld %9.0f\n", "all", static_cast<long long>(total),
                static_cast<double>(total) / seconds);

    // Every acknowledged write must be there: the newest cloud value of each key, the best score.
    int64_t checked = 0, missing = 0;
    for (ServerLoadPlayer& p : all) {
        TestAnswer cloud, board;
        try {
            // Reads back through a new client, at the same host and port as the player's writes.
            p.client = std::make_unique<TestHttpClient>(p.client->Port(), p.client->Host());
            cloud = p.client->Get("/v1/cloud", p.token);
            board = p.client->Get("/v1/leaderboard?scope=alltime&limit=1", p.token);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "server-load: reading back: %s\n", e.what());
        }
        for (auto& [key, acked] : p.cloudAcked) {
            ++checked;
            // Indexing a missing key of a non-const JSON object yields null, so a lost key is
            // counted as missing instead of throwing.
            const auto& entry = cloud.body["keys"][key];
            if (entry.is_null() || entry["version"] != acked.first || entry["value"] != acked.second)
                ++missing;
        }
        if (p.bestAcked >= 0) {
            ++checked;
            // The score must match exactly, so a higher stored score counts as wrong too.
            if (board.body["me"].is_null() || board.body["me"]["score"] != p.bestAcked) ++missing;
        }
    }
    std::printf("acknowledged writes checked: %lld, missing or wrong: %lld\n",
                static_cast<long long>(checked), static_cast<long long>(missing));
    // One failed request is enough for exit code 1, even when every checked write is present.
    return errors == 0 && missing == 0 ? 0 : 1;
}
