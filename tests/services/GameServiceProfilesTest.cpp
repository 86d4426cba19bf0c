// Three profiles of one machine, each a real game process (headless, driven), share one
// leaderboard: two post the same score at the same moment and one a better score; then each
// sees the others with the right ranks (equal scores share a rank), the weekly top four on its
// result screen and its own all-time rank in the navigation bar. A score posted in an earlier
// week counts for all time only.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/LocalClock.h"
#include "platform/services/GameServiceStore.h"
#include "support/ShellCommand.h"

namespace game_service_profiles_test {
namespace {

// The profiles share the machine's cloud folder, so a profile that starts after another has
// written there is first asked which copy to keep: it keeps its own (when nobody asks, the two
// taps are refused and change nothing).
#define KEEP_OWN_COPY                                                \
    "tap UI Container/Cloud Data Load Panel/Cards/Local Container\n" \
    "tap UI Container/Cloud Data Load Panel/Load Btn\nwait 1\n"
// One endless run that ends in the traffic: the same seed and script score the same.
constexpr const char* PostScript = "wait 6\n" KEEP_OWN_COPY
                                   "tap Infinity Btn\nwait 3\ntap Close Btn\nhold right\nwait 25\nget state "
                                   "score\nwait 1\nquit\n";
constexpr const char* ViewScript =
    "wait 6\n" KEEP_OWN_COPY
    "get rank leaderboard player\ntap Leaderboard Btn\nwait 1\nget board\ntap Week "
    "Tab\nwait 1\nget board\nquit\n";
#undef KEEP_OWN_COPY

class GameServiceProfilesTest : public ::testing::Test {
protected:
    GameServiceProfilesTest()
        : dir(std::filesystem::temp_directory_path() /
              ("game-service-profiles-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~GameServiceProfilesTest() override { std::filesystem::remove_all(dir); }

    // The replies of a driven game on profile `profile`, one JSON object a line.
    std::vector<nlohmann::json> Drive(const std::string& profile, const std::string& script, int seed,
                                      const std::string& name = {}) {
        const std::filesystem::path input = dir / (profile + "-" + std::to_string(seed) + ".txt");
        std::ofstream(input) << script;
        std::string command = std::string("'") + RT_GAME_BINARY + "' --headless --drive --seed " +
                              std::to_string(seed) + " --data-dir '" + (dir / profile).string() +
                              "' --cloud-dir '" + (dir / "cloud").string() + "'";
        if (!name.empty()) command += " --name '" + name + "'";
        const rt::test::ShellOutcome outcome = rt::test::RunShell(command + " < '" + input.string() + "'");
        EXPECT_EQ(outcome.exitCode, 0) << outcome.out;
        std::vector<nlohmann::json> replies;
        std::istringstream lines(outcome.out);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line.front() == '{') replies.push_back(nlohmann::json::parse(line));
        return replies;
    }
    static nlohmann::json Find(const std::vector<nlohmann::json>& replies, const char* key, int nth = 0) {
        for (const nlohmann::json& reply : replies)
            if (reply.contains(key) && nth-- == 0) return reply;
        ADD_FAILURE() << "no reply with \"" << key << "\"";
        return nlohmann::json::object();
    }
    static std::vector<std::pair<int, std::string>> Rows(const nlohmann::json& board) {
        std::vector<std::pair<int, std::string>> rows;
        for (const nlohmann::json& row : board["rows"])
            rows.emplace_back(row["rank"].get<int>(), row["name"].get<std::string>());
        return rows;
    }

    std::filesystem::path dir;
};

TEST_F(GameServiceProfilesTest, ProfilesOfOneMachineSeeEachOtherRanked) {
    // Last week another player of this machine scored more than anyone will this week.
    {
        rt::GameServiceStore store((dir / "cloud").string());
        store.Open();
        const int64_t now = rt::LocalClock::System().NowTicks();
        ASSERT_TRUE(store.SetPlayer("old-timer", "Old Timer"));
        ASSERT_TRUE(store.ReportScore("cubetrek.score", "old-timer", 500,
                                      rt::GameServiceStore::WeekStartDay(now) - 7,
                                      now - 7 * rt::LocalClock::TicksPerDay));
    }
    // Ann and Ben play the same run at the same time (two games writing at once); Cat another.
    auto ann = std::async(std::launch::async, [&] { return Drive("ann", PostScript, 5, "Ann"); });
    // Ben starts once Ann is past her home screen, so Ann's first writes reach Ben at his start (and
    // his chooser is answered by the script) rather than at a moment the script cannot foresee; the
    // two runs still overlap and post at about the same time.
    auto ben = std::async(std::launch::async, [&] {
        std::this_thread::sleep_for(std::chrono::seconds(5));
        return Drive("ben", PostScript, 5, "Ben");
    });
    const auto annPost = ann.get();
    const auto benPost = ben.get();
    const auto catPost = Drive("cat", PostScript, 6, "Cat");
    const int64_t tied = Find(annPost, "score")["score"];
    const int64_t better = Find(catPost, "score")["score"];
    ASSERT_EQ(Find(benPost, "score")["score"], tied);
    ASSERT_GT(tied, 0);
    ASSERT_GT(better, tied) << "the seeds were chosen for this";
    ASSERT_EQ(Find(annPost, "state")["state"], "Result");

    const std::vector<std::pair<std::string, int>> expectedBarRank = {{"ann", 3}, {"ben", 3}, {"cat", 2}};
    for (const auto& [profile, barRank] : expectedBarRank) {
        SCOPED_TRACE(profile);
        const auto view = Drive(profile, ViewScript, 1);
        const nlohmann::json first = Find(view, "rank");
        EXPECT_EQ(first["rank"], barRank) << "the all-time rank, under last week's best";
        // The result screen's weekly four: Cat, then Ann and Ben sharing second place, one empty row.
        const nlohmann::json weekly = first["leaderboard"];
        ASSERT_EQ(weekly.size(), 4u);
        EXPECT_EQ(
            weekly[0],
            (nlohmann::json{{"rank", "1"}, {"name", "Cat"}, {"score", std::to_string(better) + " points"}}));
        EXPECT_EQ(weekly[1]["rank"], "2");
        EXPECT_EQ(weekly[2]["rank"], "2");
        EXPECT_EQ((std::set<std::string>{weekly[1]["name"], weekly[2]["name"]}),
                  (std::set<std::string>{"Ann", "Ben"}));
        EXPECT_EQ(weekly[3]["name"], "Unknown");
        // The leaderboard screen: all time with last week's score on top, this week without it.
        const auto allTime = Rows(Find(view, "board", 0)["board"]);
        ASSERT_EQ(allTime.size(), 4u);
        EXPECT_EQ(allTime[0], (std::pair<int, std::string>{1, "Old Timer"}));
        EXPECT_EQ(allTime[1], (std::pair<int, std::string>{2, "Cat"}));
        EXPECT_EQ(allTime[2].first, 3);
        EXPECT_EQ(allTime[3].first, 3);
        const nlohmann::json week = Find(view, "board", 1)["board"];
        EXPECT_EQ(week["scope"], "Week");
        const auto thisWeek = Rows(week);
        ASSERT_EQ(thisWeek.size(), 3u);
        EXPECT_EQ(thisWeek[0], (std::pair<int, std::string>{1, "Cat"}));
        EXPECT_EQ(thisWeek[1].first, 2);
        EXPECT_EQ(thisWeek[2].first, 2);
    }
}

}  // namespace
}  // namespace game_service_profiles_test
