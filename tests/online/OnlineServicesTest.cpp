// The online services of the game against a real road-trot-server over a real redis-server:
// accounts and linking, the cloud keys of two devices of one player, scores on the board, and
// the queue kept in the data folder while the server (or its Redis) is away.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "data/TempDirectory.h"
#include "online/OnlineTestServer.h"
#include "platform/core/Settings.h"
#include "platform/services/online/OnlineSession.h"
#include "platform/services/online/ServerAnalyticsService.h"
#include "platform/services/online/ServerCloudKeyValueStore.h"
#include "platform/services/online/ServerGameService.h"
#include "platform/storage/DataDirectory.h"

namespace {

using rt::test::OnlineTestServer;

// One device of the game: its session and the two services that queue, on its own data folder.
struct OnlineDevice {
    OnlineDevice(const std::string& dataDir, const std::string& url, const std::string& linkCode = "")
        : session(dataDir, url) {
        if (!linkCode.empty()) session.Link(linkCode);
        cloud = std::make_unique<rt::ServerCloudKeyValueStore>(session);
        // A run of ten minutes: every score of these tests is one the game can make.
        games = std::make_unique<rt::ServerGameService>(session, std::vector<std::string>{"cubetrek.10times"},
                                                        [] { return int64_t{600000}; });
        analytics = std::make_unique<rt::ServerAnalyticsService>(session);
        session.Start();
    }
    ~OnlineDevice() { session.Stop(); }

    // Runs the main loop's side (answers, changes) until `done` or `seconds` pass.
    bool Until(const std::function<bool()>& done, double seconds = 10.0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            session.Poll();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    bool SignIn() {
        bool answered = false, ok = false;
        games->Authenticate([&](bool success, const std::string&) { answered = true, ok = success; });
        return Until([&] { return answered; }) && ok;
    }
    std::string LinkCode() {
        std::string code;
        bool answered = false;
        session.RequestLinkCode([&](const std::string& c, const std::string&) { answered = true, code = c; });
        Until([&] { return answered; });
        return code;
    }
    bool Synced() {
        return Until([&] { return cloud->HasServerCopy() && cloud->UnsentCount() == 0; });
    }

    rt::OnlineSession session;
    std::unique_ptr<rt::ServerCloudKeyValueStore> cloud;
    std::unique_ptr<rt::ServerGameService> games;
    std::unique_ptr<rt::ServerAnalyticsService> analytics;
};

class OnlineServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Appended, not added with +: GCC 12 warns wrongly about the temporary at -O3.
        std::string settings = RT_SOURCE_ASSETS;
        settings.append("/settings.json");
        rt::Settings::Current().LoadFile(settings);
    }
    void TearDown() override { rt::Settings::Current().Clear(); }

    static std::string FileText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    OnlineTestServer server;
    TempDirectory a, b;
};

TEST_F(OnlineServicesTest, ADeviceRegistersOnceKeepsItsTokenSealedAndLinksASecondMachine) {
    std::string playerA, deviceA, code;
    {
        OnlineDevice first(a.Path(), server.Url());
        ASSERT_TRUE(first.SignIn());
        playerA = first.session.Account().playerId;
        deviceA = first.session.Account().deviceId;
        code = first.LinkCode();
    }
    ASSERT_EQ(playerA.size(), 32u);
    ASSERT_EQ(code.size(), 9u) << "ABCD-EFGH";
    // The token is on disk only sealed: its secret part appears nowhere in the account file.
    const std::string account =
        FileText(rt::DataDirectory::Join(a.Path(), rt::OnlineSession::AccountFileName));
    const std::string keys = server.Redis("hgetall devices:{" + playerA + "}");
    ASSERT_NE(keys.find(deviceA), std::string::npos);
    EXPECT_EQ(account.find(playerA + "." + deviceA + "."), std::string::npos);

    // The same device started again is the same player (no second registration).
    OnlineDevice again(a.Path(), server.Url());
    ASSERT_TRUE(again.SignIn());
    EXPECT_EQ(again.session.Account().playerId, playerA);

    // A second machine given the code (typed without its dash, in lower case) is the same player
    // as another device.
    std::string typed = code.substr(0, 4) + code.substr(5);
    for (char& c : typed)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    OnlineDevice second(b.Path(), server.Url(), typed);
    ASSERT_TRUE(second.SignIn());
    ASSERT_TRUE(second.Until([&] { return second.session.Account().playerId == playerA; }));
    EXPECT_NE(second.session.Account().deviceId, deviceA);
    EXPECT_EQ(server.Redis("hlen devices:{" + playerA + "}"), "2\n");
    // A code works once: a third machine given it keeps an account of its own.
    TempDirectory c;
    OnlineDevice third(c.Path(), server.Url(), code);
    ASSERT_TRUE(third.SignIn());
    EXPECT_NE(third.session.Account().playerId, playerA);
}

TEST_F(OnlineServicesTest, AnotherDevicesChangesAreHeardWithinTwoSecondsAndAnOlderWriteGivesWay) {
    OnlineDevice first(a.Path(), server.Url());
    ASSERT_TRUE(first.SignIn());
    first.cloud->SetLong("coin", 120);
    first.cloud->SetBool("Face00", false);
    ASSERT_TRUE(first.Synced());
    OnlineDevice second(b.Path(), server.Url(), first.LinkCode());
    // The linked machine's first contact reports the player's keys as the initial sync.
    rt::CloudChange change;
    ASSERT_TRUE(second.Until([&] { return second.cloud->TakeChange(change); }));
    EXPECT_EQ(change.reason, rt::CloudChangeReason::InitialSync);
    EXPECT_EQ(second.cloud->GetLong("coin"), 120);
    second.cloud->AcknowledgeChanges();
    ASSERT_TRUE(second.Synced());

    // A change on one device is heard on the other within two seconds, as a server change.
    const auto written = std::chrono::steady_clock::now();
    second.cloud->SetLong("coin", 95);
    second.cloud->SetBool("Face00", true);
    ASSERT_TRUE(first.Until([&] { return first.cloud->TakeChange(change); }, 5.0));
    const double heardAfter =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - written).count();
    std::printf("the other device heard the change %.3f s after it was written\n", heardAfter);
    EXPECT_LT(heardAfter, 2.0);
    EXPECT_EQ(change.reason, rt::CloudChangeReason::ServerChange);
    EXPECT_EQ(std::set<std::string>(change.keys.begin(), change.keys.end()),
              (std::set<std::string>{"coin", "Face00"}));
    EXPECT_EQ(first.cloud->GetLong("coin"), 95);
    EXPECT_TRUE(first.cloud->GetBool("Face00"));
    first.cloud->AcknowledgeChanges();

    // A device that wrote from an older copy (the server moved on behind its back) is refused,
    // takes the newer value and reports it, so the player chooses between the copies.
    server.StopServer();
    second.cloud->SetLong("coin", 40);  // queued on the second device
    first.cloud->SetLong("coin", 500);  // queued on the first device
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    server.StartServer();
    // Both wrote the same version from the same copy: one of them is taken, the other refused.
    ASSERT_TRUE(
        first.Until([&] { return first.cloud->UnsentCount() == 0 && second.cloud->UnsentCount() == 0; }, 20));
    const std::string stored = server.Redis("hget cloud:{" + first.session.Account().playerId + "} coin");
    const bool firstWon = stored.find("|500\n") != std::string::npos;
    ASSERT_TRUE(firstWon || stored.find("|40\n") != std::string::npos) << stored;
    OnlineDevice& loser = firstWon ? second : first;
    ASSERT_TRUE(loser.Until([&] { return loser.cloud->TakeChange(change); }, 5.0));
    EXPECT_NE(std::find(change.keys.begin(), change.keys.end(), "coin"), change.keys.end());
    EXPECT_EQ(loser.cloud->GetLong("coin"), firstWon ? 500 : 40);
}

TEST_F(OnlineServicesTest, ScoresReachTheBoardWithTheOwnRankAndAchievementsAreNeverLowered) {
    OnlineDevice first(a.Path(), server.Url());
    OnlineDevice second(b.Path(), server.Url());
    ASSERT_TRUE(first.SignIn());
    ASSERT_TRUE(second.SignIn());
    ASSERT_TRUE(first.games->SetLocalPlayerDisplayName("First"));
    int reported = 0;
    for (int64_t score : {40, 90, 70})
        first.games->ReportScore("score", score,
                                 [&](bool ok, const std::string&) { reported += ok ? 1 : 0; });
    second.games->ReportScore("score", 60, [&](bool ok, const std::string&) { reported += ok ? 1 : 0; });
    ASSERT_TRUE(first.Until([&] {
        second.session.Poll();
        return reported == 4;
    }));

    for (rt::LeaderboardTimeScope scope :
         {rt::LeaderboardTimeScope::AllTime, rt::LeaderboardTimeScope::Week}) {
        std::optional<rt::GameServiceScoresAnswer> answer;
        second.games->LoadScores({"score", 4, scope},
                                 [&](const rt::GameServiceScoresAnswer& got) { answer = got; });
        ASSERT_TRUE(second.Until([&] { return answer.has_value(); }));
        ASSERT_TRUE(answer->scores.has_value()) << answer->error;
        ASSERT_EQ(answer->scores->size(), 2u);
        EXPECT_EQ((*answer->scores)[0].value, 90) << "a player's best";
        EXPECT_EQ((*answer->scores)[0].displayName, "First");
        EXPECT_EQ((*answer->scores)[1].rank, 2);
        ASSERT_TRUE(answer->localPlayerScore.has_value());
        EXPECT_EQ(answer->localPlayerScore->rank, 2);
        EXPECT_EQ(answer->localPlayerScore->value, 60);
    }

    auto percent = [](OnlineDevice& device) {
        std::optional<rt::GameServiceAchievementsAnswer> answer;
        device.games->LoadAchievements([&](const rt::GameServiceAchievementsAnswer& got) { answer = got; });
        device.Until([&] { return answer.has_value(); });
        return answer && answer->achievements ? answer->achievements->at(0).percentCompleted : -1.0;
    };
    first.games->ReportAchievement({"cubetrek.10times", 60.0, false});
    ASSERT_TRUE(first.Until([&] {
        return server.Redis("hget ach:{" + first.session.Account().playerId + "} cubetrek.10times") == "60\n";
    }));
    first.games->ReportAchievement({"cubetrek.10times", 30.0, false});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(percent(first), 60.0);
}

// Events logged before collection is on are kept and go up in one batch, each with its name and
// typed parameters (a text with quotes and a line break arrives as it was).
TEST_F(OnlineServicesTest, AnalyticsEventsGoUpInABatchOnceCollectionIsOn) {
    OnlineDevice device(a.Path(), server.Url());
    ASSERT_TRUE(device.SignIn());
    device.analytics->LogEvent(
        "Progress", {{"ChallengeType", std::string_view("Coin\"Play\"\nTotal")}, {"UserLevel", int64_t{3}}});
    device.analytics->LogEvent("Continue", {{"price", 0.5}});
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(device.analytics->WaitingCount(), 2u) << "nothing goes before collection is on";
    device.analytics->SetCollectionEnabled(true);
    device.analytics->FlushBeforeQuit();
    EXPECT_EQ(device.analytics->WaitingCount(), 0u);
    const std::string stream = server.Redis("xrange analytics - +");
    EXPECT_NE(stream.find("Progress"), std::string::npos) << stream;
    EXPECT_NE(stream.find(R"({"ChallengeType":"Coin\"Play\"\nTotal","UserLevel":3})"), std::string::npos)
        << stream;
    EXPECT_NE(stream.find(R"({"price":0.5})"), std::string::npos) << stream;
}

// A queue file that is damaged, or holds values of the wrong types, is read as far as it makes
// sense (the rest as nothing) with an error line, never a crash; the device plays on online.
TEST_F(OnlineServicesTest, DamagedQueueFilesAreReadAsEmptyAndTheDevicePlaysOn) {
    for (const char* cloud : {"not json at all {", "[1, 2]",
                              R"({"keys": {"coin": {"value": "x", "version": "y", "dirty": 1}, "Face00": 3},
                                  "unreported": [5, "coin"], "cursor": 7, "synced": "yes"})"}) {
        TempDirectory data;
        std::ofstream(rt::DataDirectory::Join(data.Path(), rt::ServerCloudKeyValueStore::FileName)) << cloud;
        std::ofstream(rt::DataDirectory::Join(data.Path(), rt::ServerGameService::FileName))
            << R"({"scores": [{"score": "a"}, 3], "achievements": {"x": "y"}, "name": 5})";
        OnlineDevice device(data.Path(), server.Url());
        EXPECT_EQ(device.cloud->GetLong("coin"), 0) << cloud;
        ASSERT_TRUE(device.SignIn()) << cloud;
        device.cloud->SetLong("coin", 7);
        EXPECT_TRUE(device.Synced()) << cloud;
    }
}

// The outage: the server itself, or the Redis behind it.
class OnlineOutageTest : public OnlineServicesTest, public ::testing::WithParamInterface<bool> {
protected:
    void Stop() { GetParam() ? server.StopRedis() : server.StopServer(); }
    void Start() { GetParam() ? server.StartRedis() : server.StartServer(); }
};

TEST_P(OnlineOutageTest, WritesAndScoresWaitInTheDataFolderAcrossARestartAndAllArriveInOrder) {
    std::string player;
    {
        OnlineDevice device(a.Path(), server.Url());
        ASSERT_TRUE(device.SignIn());
        device.cloud->SetLong("coin", 1);
        ASSERT_TRUE(device.Synced());
        player = device.session.Account().playerId;

        Stop();
        std::vector<std::string> errors;
        for (int64_t score : {30, 50, 20})
            device.games->ReportScore("score", score, [&](bool ok, const std::string& error) {
                if (!ok) errors.push_back(error);
            });
        device.cloud->SetLong("coin", 2);
        device.cloud->SetBool("Pattern04", true);
        device.cloud->SetLong("coin", 3);
        // The first try fails and says the score waits; the game plays on.
        ASSERT_TRUE(device.Until([&] { return !errors.empty(); }));
        EXPECT_NE(errors[0].find("waits"), std::string::npos) << errors[0];
        EXPECT_EQ(device.games->QueuedScoreCount(), 3u);
        EXPECT_EQ(device.cloud->GetLong("coin"), 3);
    }
    // The game closed while the server was away: the queue is in the data folder.
    {
        OnlineDevice restarted(a.Path(), server.Url());
        EXPECT_EQ(restarted.games->QueuedScoreCount(), 3u);
        EXPECT_EQ(restarted.cloud->UnsentCount(), 2u) << "coin and Pattern04, the newest value of each";
        EXPECT_EQ(restarted.cloud->GetLong("coin"), 3);
        ASSERT_TRUE(restarted.SignIn()) << "a device with an account signs in offline";

        Start();
        ASSERT_TRUE(restarted.Until(
            [&] { return restarted.games->QueuedScoreCount() == 0 && restarted.cloud->UnsentCount() == 0; },
            30.0));
    }
    // Every score arrived, in the order played (the run log is ordered by when each run ended,
    // which the game stamps as it queues them), and the cloud holds the newest values.
    const std::string runs = server.Redis("zrange scorelog:{" + player + "} 0 -1");
    std::vector<int64_t> scores;
    for (size_t at = 0; (at = runs.find(':', at)) != std::string::npos; at = runs.find('\n', at))
        scores.push_back(std::stoll(runs.substr(at + 1)));
    EXPECT_EQ(scores, (std::vector<int64_t>{30, 50, 20})) << runs;
    EXPECT_EQ(server.Redis("zscore {lb}:alltime " + player), "50\n");
    const std::string coin = server.Redis("hget cloud:{" + player + "} coin");
    EXPECT_EQ(coin.substr(coin.rfind('|')), "|3\n") << coin;
    const std::string pattern = server.Redis("hget cloud:{" + player + "} Pattern04");
    EXPECT_EQ(pattern.substr(pattern.rfind('|')), "|true\n") << pattern;
}

INSTANTIATE_TEST_SUITE_P(Outage, OnlineOutageTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "RedisDown" : "ServerDown";
                         });

}  // namespace
