// Runs the real road-trot executable the way a player or a script does.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/ShellCommand.h"

namespace {

using Outcome = rt::test::ShellOutcome;

// Runs a shell command line with the game binary substituted for "GAME"; stdout and stderr together.
Outcome RunGame(const std::string& commandLine) {
    std::string command = commandLine;
    // The single quotes keep a path with spaces in it one word for the shell.
    const std::string binary = std::string("'") + RT_GAME_BINARY + "'";
    // The search goes on after the inserted path, so a path that itself contains GAME is not
    // replaced again and the loop ends. The four letters are replaced wherever they stand, so a
    // test's script can use them only for the binary.
    for (size_t at = command.find("GAME"); at != std::string::npos;
         at = command.find("GAME", at + binary.size()))
        command.replace(at, 4, binary);
    return rt::test::RunShell(command);
}

TEST(GameBinary, DriverStepsFramesAndKeepsGoingAfterABadCommand) {
    // A pipeline's status is that of its last command, so exitCode is the game's own; the trap's
    // cleanup on exit leaves it unchanged.
    const Outcome r = RunGame(
        "d=$(mktemp -d) && trap 'rm -rf \"$d\"' EXIT && "

        "printf 'frames 60\\nget frame time\\nfly away\\nframes -3\\nget nothing\\n"
        "wait 0.5\\nget frame\\nquit\\nframes 1\\n' | GAME --headless --drive "
        "--data-dir \"$d/data\" --cloud-dir \"$d/cloud\"");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("{\"ok\":true,\"frame\":60,\"time\":1.0}"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("{\"ok\":false,\"error\":\"unknown command \\\"fly\\\"\"}"), std::string::npos)
        << r.out;
    // The match stops after "needs", which leaves the rest of the message free to change.
    EXPECT_NE(r.out.find("{\"ok\":false,\"error\":\"frames needs"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("unknown name \\\"nothing\\\""), std::string::npos) << r.out;
    // 60 frames plus 0.5 s at 60 frames a second make 90, so the refused commands in between moved
    // the game by no frame.
    EXPECT_NE(r.out.find("{\"ok\":true,\"frame\":90}"), std::string::npos) << r.out;
}

TEST(GameBinary, WithoutADisplayItSaysToUseHeadless) {
    // Clearing these variables makes the outcome independent of the desktop or video driver the
    // tests are started under.
    const Outcome r = RunGame("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER GAME");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.out.find("--headless"), std::string::npos) << r.out;
    // The first newline has to be the last character. Empty output would pass too, since npos
    // equals 0 - 1 in size_t, so the check above is what rules that out.
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line: " << r.out;
}

TEST(GameBinary, HelpVersionAndBadOptions) {
    const Outcome help = RunGame("GAME --help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--data-dir DIR"), std::string::npos);
    const Outcome version = RunGame("GAME --version");
    EXPECT_EQ(version.exitCode, 0);
    // rfind from position 0 can match only at the very start, so this tests a prefix.
    EXPECT_EQ(version.out.rfind("road-trot ", 0), 0u) << version.out;
    const Outcome bad = RunGame("GAME --fly");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.out.find("unknown option \"--fly\""), std::string::npos) << bad.out;
}

TEST(GameBinary, BotRefusesWhatItCannotPlay) {
    // A stage that is not open yet on this save cannot be reached through the screens.
    const Outcome stage = RunGame(
        "d=$(mktemp -d) && trap 'rm -rf \"$d\"' EXIT && "
        "GAME --headless --bot --mode stage:1-9 --data-dir \"$d/data\" --cloud-dir \"$d/cloud\"");
    // The options are well formed and it is the save that rules the stage out: that gives 1, while
    // the contradictory options below give 2.
    EXPECT_EQ(stage.exitCode, 1);
    EXPECT_NE(stage.out.find("stage 1-9 is locked on this save"), std::string::npos) << stage.out;
    const Outcome both = RunGame("GAME --headless --bot --drive");
    EXPECT_EQ(both.exitCode, 2);
    EXPECT_NE(both.out.find("--bot and --drive do not go together"), std::string::npos) << both.out;
}

#if __has_include("traffic/KZTDCarContainer.h")
// The report goes whole into its file, or as one JSON object on stdout with nothing else there.
// Seed 6 because its first run is short (under a minute of play): the test stays quick.
TEST(GameBinary, BotWritesItsReport) {
    // The && chain prints the file only after the game has succeeded. ls comes first so that a
    // leftover .part file shows up by name, and cat comes last so that the report runs to the end
    // of the output.
    const Outcome r = RunGame(
        "d=$(mktemp -d) && trap 'rm -rf \"$d\"' EXIT && "
        "GAME --headless --bot --seed 6 --report \"$d/report.json\" --data-dir \"$d/data\" "
        "--cloud-dir \"$d/cloud\" && ls \"$d\" && cat \"$d/report.json\"");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out.find(".part"), std::string::npos) << "no temporary file is left: " << r.out;
    const size_t brace = r.out.find("{\"runs\":[");
    ASSERT_NE(brace, std::string::npos) << r.out;
    // With exceptions turned off, bad JSON gives a discarded value, which the next line reports
    // together with the output instead of a throw.
    const nlohmann::json report = nlohmann::json::parse(r.out.substr(brace), nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << r.out;
    EXPECT_EQ(report["runs"].size(), 1u);

    // RunGame captures both streams, so stderr is dropped here to see stdout alone. The text is
    // then parsed from its first character, with no search for a brace.
    const Outcome out = RunGame(
        "d=$(mktemp -d) && trap 'rm -rf \"$d\"' EXIT && "
        "{ GAME --headless --bot --seed 6 --report - --data-dir \"$d/data\" --cloud-dir \"$d/cloud\" "
        "2>/dev/null; }");
    ASSERT_EQ(out.exitCode, 0) << out.out;
    const nlohmann::json only = nlohmann::json::parse(out.out, nullptr, false);
    ASSERT_FALSE(only.is_discarded()) << "stdout is the report alone: " << out.out;
    EXPECT_EQ(only["runs"].size(), 1u);
    // Only the runs and the frame count are compared: the report also holds measured update times,
    // which differ from one run to the next.
    EXPECT_EQ(only["runs"], report["runs"]) << "the same seed and a fresh save: the same run";
    EXPECT_EQ(only["frames"], report["frames"]);
}
#endif

}  // namespace

namespace {

// Two copies on one data folder overwrote each other's coins and plays: the second one now
// names the folder and the holder and stops; a killed holder blocks nothing; a print reads on.
TEST(GameBinary, OneCopyOfTheGamePerDataFolder) {
    // The first copy stays up in the background while its input pipe sleeps, so the second copy,
    // the print and pgrep must all fit into those 4 s. The loop waits up to 5 s (50 times 0.1 s)
    // for a lock file with something in it. The folder in pgrep's pattern keeps other games on the
    // machine from matching. kill -9 gives the holder no chance to tidy up, and wait lets it end
    // before the third copy starts.
    const Outcome r = RunGame(
        "d=$(mktemp -d) || exit 1; trap 'rm -rf \"$d\"' EXIT; "
        "{ { sleep 4; echo quit; } | GAME --headless --drive --data-dir \"$d/data\" --cloud-dir \"$d/cloud\" "
        ">/dev/null 2>&1 & }; "
        "for i in $(seq 50); do [ -s \"$d/data/road-trot.lock\" ] && break; sleep 0.1; done; "
        "GAME --headless --bot --data-dir \"$d/data\" --cloud-dir \"$d/cloud\" 2>&1; echo \"second: $?\"; "
        "GAME --print-save --data-dir \"$d/data\" >/dev/null 2>&1; echo \"print: $?\"; "
        "holder=$(pgrep -n -f \"road-trot.*--drive --data-dir $d/data\"); echo \"holder: $holder\"; "
        "kill -9 $holder; wait; "
        "GAME --headless --bot --data-dir \"$d/data\" --cloud-dir \"$d/cloud\" >/dev/null 2>&1; echo \"after "
        "kill: $?\"");
    const size_t second = r.out.find("second: ");
    ASSERT_NE(second, std::string::npos) << r.out;
    // The holder's output is thrown away, so what stands before "second: " is the second copy's
    // alone.
    const std::string refusal = r.out.substr(0, second);
    EXPECT_EQ(refusal.find('\n'), refusal.size() - 1) << "one line: " << refusal;
    EXPECT_NE(refusal.find("/data\" is in use by another copy of the game (process "), std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.substr(second, 9), "second: 1") << r.out;
    EXPECT_NE(r.out.find("print: 0"), std::string::npos) << r.out;
    const size_t holder = r.out.find("holder: ");
    ASSERT_NE(holder, std::string::npos);
    // 8 is the length of "holder: "; the number runs from there to the end of the line and is
    // empty if pgrep found no process.
    const std::string pid = r.out.substr(holder + 8, r.out.find('\n', holder) - holder - 8);
    EXPECT_FALSE(pid.empty());
    EXPECT_NE(refusal.find("(process " + pid + ")"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("after kill: 0"), std::string::npos) << r.out;
}

// Options that used to mean something else quietly, or to fail only after all the runs.
TEST(GameBinary, RefusesAnEmptyDataFolderABadReportFolderAndEndlessSettings) {
    // The quoted '' reaches the game as an argument of its own, an empty one.
    const Outcome empty = RunGame("GAME --headless --bot --data-dir ''");
    EXPECT_EQ(empty.exitCode, 2);
    EXPECT_NE(empty.out.find("--data-dir needs a folder name"), std::string::npos) << empty.out;

    // Semicolons after the game let its exit code and the folder listing be printed even though it
    // fails.
    const Outcome report = RunGame(
        "d=$(mktemp -d) && trap 'rm -rf \"$d\"' EXIT && "
        "GAME --headless --bot --runs 50 --report \"$d/missing/report.json\" --data-dir \"$d/data\" "
        "--cloud-dir \"$d/cloud\" 2>&1; echo \"code: $?\"; ls \"$d\"");
    EXPECT_NE(report.out.find("folder \""), std::string::npos) << report.out;
    EXPECT_NE(report.out.find("does not exist"), std::string::npos) << report.out;
    EXPECT_NE(report.out.find("code: 2"), std::string::npos) << report.out;
    // ls would list the data folder if the game had created it. The word must be missing from the
    // whole output, so the refusal cannot mention it either.
    EXPECT_EQ(report.out.find("data"), std::string::npos) << "no run was played: " << report.out;

    // Reading /dev/zero never reaches an end, so it has to be refused for what it is, before its
    // content is read.
    const Outcome zero = RunGame("GAME --settings /dev/zero --print-save --data-dir /nonexistent-folder");
    EXPECT_EQ(zero.exitCode, 2);
    EXPECT_NE(zero.out.find("\"/dev/zero\": it is a device, not a file"), std::string::npos) << zero.out;
}

TEST(GameBinary, TheDriverAnswersEveryLineAnEmptyOneToo) {
    // An empty line and one of blanks alone get the same refusal, and frame 0 afterwards shows
    // that neither moved the game. The last {"ok":true} answers quit.
    const Outcome r = RunGame(
        "d=$(mktemp -d) && trap 'rm -rf \"$d\"' EXIT && "
        "printf '\\n   \\nget frame\\nquit\\n' | GAME --headless --drive --data-dir \"$d/data\" --cloud-dir "
        "\"$d/cloud\"");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    // In this order, nothing between: each line its answer.
    EXPECT_NE(
        r.out.find("{\"ok\":false,\"error\":\"empty command\"}\n{\"ok\":false,\"error\":\"empty command\"}\n"
                   "{\"ok\":true,\"frame\":0}\n{\"ok\":true}"),
        std::string::npos)
        << r.out;
}

}  // namespace
