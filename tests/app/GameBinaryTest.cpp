// Runs the real road-trot executable the way a player or a script does.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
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

}  // namespace
