// The stage designer's tool: `check` reads the game's sixteen stages and passes them, and
// refuses a broken one; `new` writes a new stage's starting files, which read as a stage; `bot`
// has the built-in player measure stages, the designer's own files first.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/ShellCommand.h"

namespace {

using Outcome = rt::test::ShellOutcome;

Outcome RunTool(const std::string& arguments) {
    return rt::test::RunShell(std::string("'") + RT_STAGE_TOOL + "' " + arguments);
}

TEST(StageTool, ChecksTheGamesStagesAndWritesANewStage) {
    const Outcome check = RunTool("check");
    ASSERT_EQ(check.exitCode, 0) << check.out;
    EXPECT_NE(check.out.find("Lv 1-1 "), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("Lv 1-16 "), std::string::npos) << check.out;

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("stage-tool-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const Outcome made = RunTool("new --project '" + (dir / "project").string() + "' --level 1 --stage 3");
    ASSERT_EQ(made.exitCode, 0) << made.out;
    const std::filesystem::path resources = dir / "project" / "KAZEMO" / "Resources";
    EXPECT_TRUE(std::filesystem::exists(resources / "Data/Stage/Lv1/Condition/003.txt"));
    EXPECT_TRUE(std::filesystem::exists(resources / "Data/Stage/Lv1/Car/003.txt"));

    // The written files as a game's data folder of their own: stage 3 reads, the others are
    // missing and said so.
    // And a stage that reads but leaves the design ranges (cleared at once) is refused.
    std::ofstream(resources / "Data/Stage/Lv1/Condition/004.txt") << "{}";
    std::ofstream(resources / "Data/Stage/Lv1/Car/004.txt") << R"({"items":[]})";
    const Outcome recheck = RunTool("check --assets '" + resources.string() + "'");
    EXPECT_NE(
        recheck.out.find("Lv 1-4    cannot be read: \"Data/Stage/Lv1/Condition/004\": its goal of 0 cycles"),
        std::string::npos)
        << recheck.out;
    EXPECT_EQ(recheck.exitCode, 1) << recheck.out;
    EXPECT_NE(recheck.out.find("Lv 1-3    goal 2  two-way  run O  brake O   14 cars"), std::string::npos)
        << recheck.out;
    EXPECT_NE(recheck.out.find(
                  "Lv 1-1    cannot be read: \"Data/Stage/Lv1/Condition/001\" (.txt or .json) is missing"),
              std::string::npos)
        << recheck.out;

    EXPECT_EQ(RunTool("new --level 1").exitCode, 2) << "no project folder";
    EXPECT_EQ(RunTool("").exitCode, 2);
    std::filesystem::remove_all(dir);
}

// The bot's figures for the game's first stage and for a stage of the designer's own: an empty
// road is cleared at the first attempt by every seed.
TEST(StageTool, TheBotMeasuresTheGamesStagesOrTheDesignersOwn) {
    const Outcome game = RunTool("bot --stage 1 --seeds 2");
    ASSERT_EQ(game.exitCode, 0) << game.out;
    EXPECT_NE(game.out.find("Lv 1-1    bot attempts "), std::string::npos) << game.out;
    EXPECT_EQ(game.out.find("Lv 1-2 "), std::string::npos) << "one stage asked for, one measured";

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("stage-tool-bot-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const std::filesystem::path stage = dir / "Data/Stage/Lv1";
    std::filesystem::create_directories(stage / "Condition");
    std::filesystem::create_directories(stage / "Car");
    std::ofstream(stage / "Condition/002.txt")
        << R"({"isBothDir":false,"cycle":1,"canAccel":true,"canBrake":true})";
    std::ofstream(stage / "Car/002.txt") << R"({"items":[]})";
    const Outcome own = RunTool("bot --stage 2 --seeds 2 --assets '" + dir.string() + "'");
    ASSERT_EQ(own.exitCode, 0) << own.out;
    EXPECT_NE(own.out.find("Lv 1-2    bot attempts 1.00  first try 100%  cleared 2/2 within 10"),
              std::string::npos)
        << own.out;

    EXPECT_EQ(RunTool("bot --stages 3-17").exitCode, 2) << "level 1 has 16 stages";
    EXPECT_EQ(RunTool("bot --stages 5-2").exitCode, 2);
    std::filesystem::remove_all(dir);
}

}  // namespace
