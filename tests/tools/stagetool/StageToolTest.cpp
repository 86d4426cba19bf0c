// The stage designer's tool: `check` reads the game's sixteen stages and passes them, and
// refuses a broken one; `new` writes a new stage's starting files, which read as a stage.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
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
    const Outcome recheck = RunTool("check --assets '" + resources.string() + "'");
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

}  // namespace
