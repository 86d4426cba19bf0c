#pragma once
// Runs a shell command line and collects what it prints (stdout and stderr together) and its
// exit code: the tests of the game's executables.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace rt::test {

struct ShellOutcome {
    std::string out;
    int exitCode = -1;
};

inline ShellOutcome RunShell(const std::string& command) {
    ShellOutcome outcome;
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

#ifdef RT_GAME_BINARY
// Runs a shell command line with the game binary (quoted) in place of every "GAME".
inline ShellOutcome RunGameShell(const std::string& commandLine) {
    std::string command = commandLine;
    const std::string binary = std::string("'") + RT_GAME_BINARY + "'";
    for (size_t at = command.find("GAME"); at != std::string::npos;
         at = command.find("GAME", at + binary.size()))
        command.replace(at, 4, binary);
    return RunShell(command);
}
#endif

}  // namespace rt::test
