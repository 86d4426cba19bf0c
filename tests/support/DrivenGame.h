/*
 * Forks the game binary with its standard input and output joined to two pipes, then works in lock
 * step with it. Run sends a command and blocks until a reply line arrives; Tap, Shows and Quit all
 * go through it. Quit, also called by the destructor, ends the conversation and reaps the process.
 */
#pragma once
// One real game process (headless, driven) talked to through its standard input, one JSON reply
// line per command: the tests of several devices playing at once.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace rt::test {

class DrivenGame {
public:
    // `extra`: more options after --headless --drive --data-dir DIR.
    DrivenGame(const std::string& dataDir, const std::vector<std::string>& extra) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        std::vector<std::string> args{RT_GAME_BINARY, "--headless", "--drive", "--data-dir", dataDir};
        args.insert(args.end(), extra.begin(), extra.end());
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            // While the child held this write end, its own input could not reach end of file after
            // the parent closes to_.
            close(in[1]);
            close(out[0]);
            std::vector<char*> argv;
            for (std::string& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(RT_GAME_BINARY, argv.data());
            // Reached only if execv fails; _exit skips the exit handlers and stream buffers copied
            // from the test process.
            _exit(127);
        }
        close(in[0]);
        // With the parent's copy gone, a game that dies makes fgets return null instead of waiting
        // forever.
        close(out[1]);
        to_ = fdopen(in[1], "w");
        from_ = fdopen(out[0], "r");
    }
    ~DrivenGame() { Quit(); }
    DrivenGame(const DrivenGame&) = delete;
    DrivenGame& operator=(const DrivenGame&) = delete;

    nlohmann::json Run(const std::string& line) {
        if (to_ == nullptr) return {};
        std::fprintf(to_, "%s\n", line.c_str());
        // A stream on a pipe is buffered, so an unflushed command would leave both sides waiting.
        std::fflush(to_);
        char buffer[1 << 16];
        if (std::fgets(buffer, sizeof buffer, from_) == nullptr) return {};
        return nlohmann::json::parse(buffer, nullptr, false);
    }
    bool Tap(const std::string& what) { return Run("tap " + what).value("ok", false); }
    bool Shows(const std::string& path) {
        const nlohmann::json reply = Run("get buttons");
        for (const auto& button : reply["buttons"])
            if (button["path"] == path) return true;
        return false;
    }
    // Returns the exit code, or -1 after a signal or when already quit.
    int Quit() {
        if (pid_ <= 0) return -1;
        Run("quit");
        std::fclose(to_);
        std::fclose(from_);
        to_ = from_ = nullptr;
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
};

}  // namespace rt::test
