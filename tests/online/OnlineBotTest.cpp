// The bot plays through the real game with the server backend. With the server down from the
// start the game plays as it does offline (no frame waits for the network, play frames touch no
// heap) and keeps every score; once the server is back the next launch sends them, and the board
// holds the best of every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "data/TempDirectory.h"
#include "online/OnlineTestServer.h"
#include "platform/services/online/ServerGameService.h"
#include "platform/storage/DataDirectory.h"
#include "support/ShellCommand.h"

namespace {

nlohmann::json OnlineBotRun(const TempDirectory& data, const std::string& url, int runs) {
    const std::string report = data.File("report.json");
    const rt::test::ShellOutcome outcome = rt::test::RunShell(
        std::string("'") + RT_GAME_BINARY + "' --headless --bot --runs " + std::to_string(runs) +
        " --seed 7 --data-dir '" + data.Path() + "' --server " + url + " --report '" + report + "'");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.out;
    std::ifstream in(report);
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(OnlineBotTest, WithTheServerDownTheBotPlaysOnAndTheNextLaunchSendsEveryScore) {
    rt::test::OnlineTestServer server;
    TempDirectory data;
    server.StopServer();
    const nlohmann::json offline = OnlineBotRun(data, server.Url(), 3);
    ASSERT_TRUE(offline.is_object());
    ASSERT_EQ(offline["runs"].size(), 3u);
    int64_t best = 0;
    for (const auto& run : offline["runs"]) {
        EXPECT_GT(run["durationSeconds"].get<double>(), 2.0);
        best = std::max(best, run["score"].get<int64_t>());
    }
    EXPECT_EQ(offline["allocationsPerPlayFrame"], 0.0) << "play frames touch no heap";
    std::printf("server down: play frames p50 %.3f ms, p99 %.3f ms; all frames p99 %.3f ms\n",
                offline["updateMs"]["p50"].get<double>(), offline["updateMs"]["p99"].get<double>(),
                offline["allFramesMs"]["p99"].get<double>());
    // A frame that waited for the network would wait out a connection attempt (tens of ms and more).
    EXPECT_LT(offline["allFramesMs"]["p99"].get<double>(), 50.0);
    std::ifstream queue(rt::DataDirectory::Join(data.Path(), rt::ServerGameService::FileName));
    const nlohmann::json queued = nlohmann::json::parse(queue, nullptr, false);
    ASSERT_TRUE(queued.is_object());
    ASSERT_GE(queued["scores"].size(), 1u) << "the runs' scores wait in the data folder";

    server.StartServer();
    const nlohmann::json online = OnlineBotRun(data, server.Url(), 1);
    ASSERT_EQ(online["runs"].size(), 1u);
    best = std::max(best, online["runs"][0]["score"].get<int64_t>());
    const std::string board = server.Redis("zrange {lb}:alltime 0 -1 withscores");
    EXPECT_NE(board.find("\n" + std::to_string(best) + "\n"), std::string::npos) << board << " best " << best;
    std::ifstream after(rt::DataDirectory::Join(data.Path(), rt::ServerGameService::FileName));
    EXPECT_EQ(nlohmann::json::parse(after, nullptr, false)["scores"].size(), 0u) << "nothing waits any more";
}

}  // namespace
