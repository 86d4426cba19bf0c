#pragma once
// --record and --replay around the game's run: the recording's clock and frame lengths, the
// recorder, the fresh folders a replay plays in, and the replay itself with its report.
#include <cstdint>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "platform/loop/Backend.h"
#include "replay/ReplayRecorder.h"

class Game;
struct GameOptions;
class ReplayBackend;
namespace rt {
class GameTimeLocalClock;
}

// A data folder and a cloud folder made for one replay, removed afterwards.
class ReplayFolders {
public:
    ReplayFolders() = default;
    ~ReplayFolders();
    ReplayFolders(const ReplayFolders&) = delete;
    ReplayFolders& operator=(const ReplayFolders&) = delete;

    bool Make(std::string& error);
    const std::string& Root() const { return root_; }

private:
    std::string root_;
};

// Before anything starts: the recording must read, and a replay gets fresh folders unless the
// command line names its own (a recording made on a save of its own replays on a copy of it).
bool PrepareReplay(CommandLine& options, ReplayFolders& folders, std::string& error);

// --record FILE. Without it every step does nothing.
class RecordingSession {
public:
    explicit RecordingSession(const CommandLine& options) : path_(options.recordFile) {}
    bool Active() const { return !path_.empty(); }
    // Before the game is made: its backend gets whole-sixtieth frames; `clock` is the game's
    // calendar (one that runs with the game's time), written at the start and watched for moves.
    std::unique_ptr<rt::Backend> Prepare(std::unique_ptr<rt::Backend> backend, GameOptions& gameOptions,
                                         uint64_t seed, const rt::GameTimeLocalClock* clock);
    // Once the game is made, before its first frame.
    bool Start(Game& game, std::string& error);
    // After the last frame.
    bool Finish(Game& game, std::string& error);

private:
    std::string path_;
    const rt::GameTimeLocalClock* clock_ = nullptr;
    uint64_t seed_ = 0;
    bool desktopReducedMotion_ = false;
    int64_t startTicks_ = 0;
    ReplayBackend* backend_ = nullptr;
    ReplayRecorder recorder_;
};

// --replay FILE: plays it back and writes the report (to --report FILE, else standard output).
// 0 when the game came to the recorded state, 1 when it did not (the difference on stderr), 2
// when the recording does not read.
int RunReplay(std::unique_ptr<rt::Backend> backend, const CommandLine& options, GameOptions gameOptions);
