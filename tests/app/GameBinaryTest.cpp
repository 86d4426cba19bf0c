// Runs the real road-trot executable the way a player or a script does.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

namespace {

struct Outcome {
    std::string out;
    int exitCode = -1;
};

// Runs a shell command line with the game binary substituted for "GAME"; stdout and stderr together.
Outcome RunGame(const std::string& commandLine) {
    std::string command = commandLine;
    const std::string binary = std::string("'") + RT_GAME_BINARY + "'";
    for (size_t at = command.find("GAME"); at != std::string::npos;
         at = command.find("GAME", at + binary.size()))
        command.replace(at, 4, binary);
    Outcome outcome;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return outcome;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        outcome.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

TEST(GameBinary, DriverStepsFramesAndKeepsGoingAfterABadCommand) {
    const Outcome r = RunGame(
        "d=$(mktemp -d) && trap 'rm -rf \"$d\"' EXIT && "

        "printf 'frames 60\\nget frame time\\nfly away\\nframes -3\\nget nothing\\n"
        "wait 0.5\\nget frame\\nquit\\nframes 1\\n' | GAME --headless --drive "
        "--data-dir \"$d/data\" --cloud-dir \"$d/cloud\"");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("{\"ok\":true,\"frame\":60,\"time\":1.0}"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("{\"ok\":false,\"error\":\"unknown command \\\"fly\\\"\"}"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("{\"ok\":false,\"error\":\"frames needs"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("unknown name \\\"nothing\\\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("{\"ok\":true,\"frame\":90}"), std::string::npos) << r.out;
}

TEST(GameBinary, WithoutADisplayItSaysToUseHeadless) {
    const Outcome r = RunGame("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER GAME");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.out.find("--headless"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line: " << r.out;
}

TEST(GameBinary, HelpVersionAndBadOptions) {
    const Outcome help = RunGame("GAME --help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--data-dir DIR"), std::string::npos);
    const Outcome version = RunGame("GAME --version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("road-trot ", 0), 0u) << version.out;
    const Outcome bad = RunGame("GAME --fly");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.out.find("unknown option \"--fly\""), std::string::npos) << bad.out;
}

TEST(GameBinary, BotRefusesWhatItCannotPlay) {
    const Outcome stage = RunGame(
        "d=$(mktemp -d) && trap 'rm -rf \"$d\"' EXIT && "
        "GAME --headless --bot --mode stage --data-dir \"$d/data\" --cloud-dir \"$d/cloud\"");
    EXPECT_EQ(stage.exitCode, 2);
    EXPECT_NE(stage.out.find("the stage mode has no stages yet"), std::string::npos) << stage.out;
    const Outcome both = RunGame("GAME --headless --bot --drive");
    EXPECT_EQ(both.exitCode, 2);
    EXPECT_NE(both.out.find("--bot and --drive do not go together"), std::string::npos) << both.out;
}

#if __has_include("traffic/KZTDCarContainer.h")
// The report goes whole into its file, or as one JSON object on stdout with nothing else there.
// Seed 6 because its first run is short (under a minute of play): the test stays quick.
TEST(GameBinary, BotWritesItsReport) {
    const Outcome r = RunGame(
        "d=$(mktemp -d) && trap 'rm -rf \"$d\"' EXIT && "
        "GAME --headless --bot --seed 6 --report \"$d/report.json\" --data-dir \"$d/data\" "
        "--cloud-dir \"$d/cloud\" && ls \"$d\" && cat \"$d/report.json\"");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out.find(".part"), std::string::npos) << "no temporary file is left: " << r.out;
    const size_t brace = r.out.find("{\"runs\":[");
    ASSERT_NE(brace, std::string::npos) << r.out;
    const nlohmann::json report = nlohmann::json::parse(r.out.substr(brace), nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << r.out;
    EXPECT_EQ(report["runs"].size(), 1u);

    const Outcome out = RunGame(
        "d=$(mktemp -d) && trap 'rm -rf \"$d\"' EXIT && "
        "{ GAME --headless --bot --seed 6 --report - --data-dir \"$d/data\" --cloud-dir \"$d/cloud\" "
        "2>/dev/null; }");
    ASSERT_EQ(out.exitCode, 0) << out.out;
    const nlohmann::json only = nlohmann::json::parse(out.out, nullptr, false);
    ASSERT_FALSE(only.is_discarded()) << "stdout is the report alone: " << out.out;
    EXPECT_EQ(only["runs"].size(), 1u);
    EXPECT_EQ(only["runs"], report["runs"]) << "the same seed and a fresh save: the same run";
    EXPECT_EQ(only["frames"], report["frames"]);
}
#endif

}  // namespace
