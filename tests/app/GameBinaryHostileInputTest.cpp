// The real executable pointed at things that are not what they seem: a settings "file" that is a
// named pipe, and file names or option values carrying terminal control bytes.
#include <gtest/gtest.h>

#include <string>

#include "support/ShellCommand.h"

namespace {

using rt::test::RunGameShell;

// `--settings` naming a named pipe held the start until somebody wrote to it; now it is refused
// at once, saying what it is.
TEST(GameBinaryHostileInputTest, ASettingsPipeIsRefusedNotWaitedOn) {
    const auto r = RunGameShell(
        "d=$(mktemp -d) && trap 'rm -rf \"$d\"' EXIT && mkfifo \"$d/settings.json\" && "
        "timeout 20 GAME --settings \"$d/settings.json\" --print-save --data-dir \"$d/data\"");
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_NE(r.out.find("settings.json\": it is a named pipe, not a file"), std::string::npos) << r.out;
}

struct HostileLine {
    const char* name;
    const char* commandLine;  // $e is an escape byte, $d a fresh folder
};

class GameBinaryControlBytesTest : public ::testing::TestWithParam<HostileLine> {};

// Lines printed outside the log (refusals of options, of the report's folder, of a data folder
// that cannot hold its lock) sent the control bytes of a name straight to the terminal. Now they
// are written as the log writes them, \x1b.
TEST_P(GameBinaryControlBytesTest, ControlBytesAreShownEscaped) {
    const auto r =
        RunGameShell("d=$(mktemp -d) && trap 'rm -rf \"$d\"' EXIT && e=$(printf '\\033') && timeout 60 " +
                     std::string(GetParam().commandLine));
    EXPECT_NE(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\\x1b[2J"), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, GameBinaryControlBytesTest,
    ::testing::Values(HostileLine{"UnknownOption", "GAME \"--fly$e[2J\""},
                      HostileLine{"Runs", "GAME --headless --bot --runs \"3$e[2J\""},
                      HostileLine{"ReportFolder",
                                  "GAME --headless --bot --report \"$d/gone$e[2J/r.json\" "
                                  "--data-dir \"$d/data\" --cloud-dir \"$d/cloud\""},
                      HostileLine{"Lock",
                                  "mkdir -p \"$d/data$e[2J/road-trot.lock\" && GAME --headless --bot "
                                  "--data-dir \"$d/data$e[2J\" --cloud-dir \"$d/cloud\""}),
    [](const ::testing::TestParamInfo<HostileLine>& info) { return std::string(info.param.name); });

}  // namespace
