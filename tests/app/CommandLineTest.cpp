// The command line: the bot's options, what they refuse, and how they combine with the others.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Random.h"

namespace {

// The name becomes the end of the generated test's name, so it has to be unique in the table and
// made of letters, digits or underscores.
struct BadCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;  // a part of the error the player reads
};

// Holds no state of its own; GetParam hands each generated test one row of the table.
class CommandLineRefuses : public ::testing::TestWithParam<BadCase> {};

// A bad value is named in the message, never taken as some default.
TEST_P(CommandLineRefuses, WithAClearMessage) {
    CommandLine options;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(GetParam().args, options, error));
    // A substring search, so a row can give the whole sentence or just the part that matters, such
    // as the quoted value the player typed.
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// The rows for --runs sit on both sides of the range (0 and 100001) and include 5x, which starts
// as a number but must not be read as 5. The clock's 2027-02-30 has the right shape but is no real
// day. --bot with --drive is tried in both orders, as the refusal must not depend on which comes
// first. A new row needs only a name, the arguments and a part of the message.
INSTANTIATE_TEST_SUITE_P(
    Bot, CommandLineRefuses,
    ::testing::Values(
        BadCase{"NoRuns",
                {"--bot", "--runs", "0"},
                "--runs needs a whole number of runs from 1 to 100000, not \"0\""},
        BadCase{"TooManyRuns", {"--bot", "--runs", "100001"}, "not \"100001\""},
        BadCase{"RunsNotANumber", {"--bot", "--runs", "ten"}, "not \"ten\""},
        BadCase{"RunsWithTail", {"--bot", "--runs", "5x"}, "not \"5x\""},
        BadCase{"NegativeRuns", {"--bot", "--runs", "-3"}, "not \"-3\""},
        BadCase{"RunsWithoutValue", {"--bot", "--runs"}, "--runs needs a value"},
        BadCase{"UnknownMode",
                {"--bot", "--mode", "forever"},
                "--mode needs endless, stage or stage:LEVEL-STAGE (stage:1-7), not \"forever\""},
        BadCase{"StageWithoutNumber", {"--bot", "--mode", "stage:1"}, "not \"stage:1\""},
        BadCase{"StageZero", {"--bot", "--mode", "stage:1-0"}, "not \"stage:1-0\""},
        BadCase{"StageNotANumber", {"--bot", "--mode", "stage:1-x7"}, "not \"stage:1-x7\""},
        BadCase{
            "EmptyReport", {"--bot", "--report", ""}, "--report needs a file name, or - for standard output"},
        BadCase{"ReportWithoutValue", {"--bot", "--report"}, "--report needs a value"},
        BadCase{"RunsWithoutBot", {"--runs", "3"}, "--runs is for the bot: add --bot"},
        BadCase{"ModeWithoutBot", {"--headless", "--mode", "stage"}, "--mode is for the bot"},
        BadCase{"ReportWithoutBot", {"--report", "-"}, "--report is for the bot"},
        BadCase{"BotAndDrive", {"--bot", "--drive"}, "--bot and --drive do not go together"},
        BadCase{"DriveThenBot", {"--drive", "--headless", "--bot"}, "--bot and --drive do not go together"},
        BadCase{"BotAndDemo", {"--demo", "--bot"}, "--bot plays the game, not the demo scene"},
        BadCase{"ReplayWithBot", {"--replay", "a.rrec", "--bot"}, "--replay plays the recording by itself"},
        BadCase{"ReplayWithSeed",
                {"--seed", "3", "--replay", "a.rrec"},
                "takes the seed the recording was made with"},
        BadCase{"ReplayWithRuns",
                {"--replay", "a.rrec", "--report", "-", "--runs", "2"},
                "--runs is for the bot"},
        BadCase{"ReplayWithClock",
                {"--replay", "a.rrec", "--clock", "2027-01-02"},
                "--replay takes the calendar the recording was made with"},
        BadCase{"EmptyRecord", {"--record", ""}, "--record needs a file name"},
        BadCase{"RecordTheDemo", {"--demo", "--record", "a.rrec"}, "--record records the game, not the demo"},
        BadCase{"ClockNotADate",
                {"--headless", "--clock", "2027-02-30"},
                "--clock needs a local date like 2027-01-02 or 2027-01-02T09:30[:15], not \"2027-02-30\""},
        BadCase{"ClockWithoutValue", {"--clock"}, "--clock needs a value"},
        BadCase{
            "ServerNotAnAddress", {"--server", "127.0.0.1:8470"}, "--server needs an http:// or https://"},
        BadCase{"ServerWithoutValue", {"--server"}, "--server needs a value"},
        BadCase{"LinkOfDashesOnly", {"--link", "-"}, "--link needs the code shown on the other machine"}),
    [](const auto& info) { return std::string(info.param.name); });

// Reads a full line, a numbered stage, the bare defaults and the upper edge. Each parse gets a
// CommandLine of its own, so a value left from an earlier line cannot pass for one read from this
// one.
TEST(CommandLine, BotOptionsAreRead) {
    CommandLine options;
    std::string error;
    ASSERT_TRUE(ParseCommandLine(
        {"--headless", "--bot", "--runs", "20", "--seed", "7", "--mode", "stage", "--report", "-"}, options,
        error))
        << error;
    EXPECT_TRUE(options.bot);
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.botRuns, 20);
    EXPECT_EQ(options.seed, 7u);
    EXPECT_EQ(options.botMode, BotMode::Stage);
    // Plain "stage" gives no number, and 0 stands for that. It cannot clash with a real choice,
    // because stage:1-0 is refused.
    EXPECT_EQ(options.botStageNum, 0) << "the next stage not cleared";
    EXPECT_EQ(options.reportFile, "-");
    CommandLine one;
    // Splits at the dash into level 1 and stage 12; two digits show that the stage is read to its
    // end.
    ASSERT_TRUE(ParseCommandLine({"--bot", "--mode", "stage:1-12"}, one, error)) << error;
    EXPECT_EQ(one.botMode, BotMode::Stage);
    EXPECT_EQ(one.botStageLevel, 1);
    EXPECT_EQ(one.botStageNum, 12);

    CommandLine defaults;
    ASSERT_TRUE(ParseCommandLine({"--bot"}, defaults, error)) << error;
    EXPECT_EQ(defaults.botRuns, 1);
    EXPECT_EQ(defaults.botMode, BotMode::Endless);
    EXPECT_TRUE(defaults.reportFile.empty()) << "no report unless one is asked for";

    CommandLine edges;
    // 100000 is the largest count accepted, one below the refused 100001. With --runs ahead of
    // --bot, the rule that --runs needs the bot can only be judged once the whole line has been
    // read.
    ASSERT_TRUE(ParseCommandLine({"--runs", "100000", "--bot", "--report", "out/report.json"}, edges, error))
        << error;
    EXPECT_EQ(edges.botRuns, 100000) << "the bot's options may come before --bot";
    EXPECT_EQ(edges.reportFile, "out/report.json");
}

// A player's every launch drawing the same (the same ad network first, the same offers at home),
// or a script or bot run that no longer plays the same again without --seed.
TEST(CommandLine, OnlyAPlayersGameWithoutASeedDrawsAFreshOne) {
    // fresh is the answer expected from DrawsFreshSeed for the parsed args.
    struct Case {
        std::vector<std::string> args;
        bool fresh;
    };
    // No options at all, or only window and language options, count as a player's game. Each
    // option in the other rows stands alone, so each has to be enough by itself to rule out a
    // fresh seed.
    for (const Case& c :
         {Case{{}, true}, Case{{"--window", "540x1200", "--fullscreen", "--lang", "de"}, true},
          Case{{"--seed", "3"}, false}, Case{{"--headless"}, false}, Case{{"--drive"}, false},
          Case{{"--bot"}, false}, Case{{"--demo"}, false}}) {
        CommandLine options;
        std::string error;
        ASSERT_TRUE(ParseCommandLine(c.args, options, error)) << error;
        EXPECT_EQ(DrawsFreshSeed(options), c.fresh) << ::testing::PrintToString(c.args);
    }
    // Two draws in a row must differ; a source that returned a constant would give every launch
    // the same game even where a fresh seed is asked for.
    EXPECT_NE(rt::Random::EntropySeed(), rt::Random::EntropySeed());
}

TEST(CommandLine, UsageNamesTheBotOptions) {
    const std::string usage = UsageText();
    // Only the option and its placeholder are looked for, so the text around them can be reworded
    // freely. "--report -" is listed apart from "--report FILE" because the usage has to name
    // standard output as well.
    for (const char* option : {"--bot", "--runs N", "--mode MODE", "--report FILE", "--report -"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
