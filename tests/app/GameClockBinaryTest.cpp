// The game's own calendar (--clock) and the bot as a driver command, as the soak uses them: the
// daily reward's 4 h timer turns over when the clock is moved on, not before; the bot plays a
// run with its continue across midnight; a bad date or bot line is refused and the game goes on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/ShellCommand.h"

namespace {

const char* const kRewardItem0 = "UI Container/Daily Reward Panel/Content/Reward Content Item 0/Content Btn";

// The driver's replies, one JSON object a line (the log's lines in between left out).
std::vector<nlohmann::json> GameClockReplies(const std::string& script, const std::string& options) {
    std::string command = "d=$(mktemp -d) && trap 'rm -rf \"$d\"' EXIT && printf '%s' '";
    for (char c : script)
        command.append(c == '\'' ? "'\\''" : std::string(1, c));
    command.append("' | '").append(RT_GAME_BINARY);
    command.append("' --headless --drive --data-dir \"$d/data\" --cloud-dir \"$d/cloud\" ");
    command.append(options).append(" 2>/dev/null");
    const rt::test::ShellOutcome r = rt::test::RunShell(command);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    std::vector<nlohmann::json> replies;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] == '{') replies.push_back(nlohmann::json::parse(line, nullptr, false));
    return replies;
}

std::string GameClockOpenAndTakeReward() {
    std::string lines = "tap Daily Reward Btn\nwait 1\ntap ";
    lines.append(kRewardItem0).append("\nwait 0.6\nget coins\ntap Back Btn\nwait 1\n");
    return lines;
}

TEST(GameClockBinary, TheRewardTimerTurnsOverWithTheGamesClock) {
    std::string script = "get clock\nwait 6\nget clock\n";
    script.append(GameClockOpenAndTakeReward()).append("clock advance 14000\n");
    script.append(GameClockOpenAndTakeReward()).append("clock advance 400\n");
    script.append(GameClockOpenAndTakeReward()).append("clock set 2027-02-30\nclock advance soon\nquit\n");
    const std::vector<nlohmann::json> replies = GameClockReplies(script, "--clock 2027-01-04T08:00");
    // Each visit is 7 lines, its coins the fifth.
    ASSERT_EQ(replies.size(), 29u);
    EXPECT_EQ(replies[0]["clock"], "2027-01-04T08:00:00");
    EXPECT_EQ(replies[2]["clock"], "2027-01-04T08:00:06") << "the calendar runs with the game's time";
    EXPECT_EQ(replies[7]["coins"], 50) << "the first reward is ready on a fresh save";
    EXPECT_EQ(replies[15]["coins"], 50) << "3 h 53 min later its 4 h timer still runs";
    EXPECT_EQ(replies[23]["coins"], 100) << "past 4 h it is ready again";
    EXPECT_EQ(replies[26]["ok"], false);
    EXPECT_NE(replies[26].value("error", std::string()).find("not \"2027-02-30\""), std::string::npos)
        << replies[26].dump();
    EXPECT_EQ(replies[27]["ok"], false);
}

// Without --clock the game reads the machine's clock, which no script can move.
TEST(GameClockBinary, WithoutTheOptionThereIsNoClockToMove) {
    const std::vector<nlohmann::json> replies = GameClockReplies("clock advance 60\nget clock\nquit\n", "");
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(replies[0]["ok"], false);
    EXPECT_EQ(replies[1]["ok"], false);
}

#if __has_include("traffic/KZTDCarContainer.h")
// Seed 6: a short first run. The continue is paid with a video (a fresh save has no coins).
TEST(GameClockBinary, TheBotCommandPlaysARunWithItsContinueAcrossMidnight) {
    const std::vector<nlohmann::json> replies = GameClockReplies(
        "wait 6\nbot 1 endless continue seed=6\nget clock plays\nbot 0\nbot 1 sideways\nquit\n",
        "--clock 2027-01-04T23:58");
    ASSERT_EQ(replies.size(), 6u);
    ASSERT_EQ(replies[1]["ok"], true) << replies[1].dump();
    const nlohmann::json& runs = replies[1]["report"]["runs"];
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0]["continues"], 1) << "the run was continued once, and only once";
    EXPECT_EQ(replies[2]["plays"], 2) << "a continue begins play again";
    EXPECT_GE(replies[2]["clock"].get<std::string>(), "2027-01-05T00:00:00") << replies[2].dump();
    EXPECT_EQ(replies[3]["ok"], false);
    EXPECT_EQ(replies[4]["ok"], false);
}
#endif

}  // namespace
