#pragma once
// --record FILE: writes what the player does to a replay file as the game reads it, whoever
// plays (a person in the window, the driver, the bot): after the frame's pointer dispatch it
// looks at the input the game sees and writes every finger going down, moving and coming up
// and every key going down and up, the window going to the background and back, the view's
// size and the frames' lengths; every CheckFrames frames, and at the end, what the game holds
// (see ReplayFile.h). The file is written through a buffer of its own and flushed at every
// check, so recording adds no heap allocation to a frame.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/RegularFile.h"
#include "platform/input/Input.h"
#include "platform/loop/Backend.h"
#include "replay/ReplayFile.h"

class ReplayBackend;
namespace rt {
class GameTimeLocalClock;
}

class ReplayRecorder : public rt::EngineModule {
public:
    static constexpr int64_t CheckFrames = 600;

    // Opens (replaces) the file and writes its header; false with a message for the player.
    // The seed, clock, language and motion go into the header (the view is read from the screen);
    // `clock`, the game's calendar, is watched for moves (null: none to watch).
    bool Open(const std::string& path, const ReplayFile& start, const ReplayBackend& backend,
              const rt::GameTimeLocalClock* clock, std::string& error);
    void OnPointerDispatch(rt::Engine& engine) override;
    void OnLateUpdate(rt::Engine& engine) override;
    // Writes the end line after the last frame and closes the file; false when the file could
    // not be written (the message says so).
    bool Finish(rt::Engine& engine, std::string& error);

private:
    void Line(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Flush();

    rt::RegularFile file_;
    std::string path_;
    std::string writeError_;
    std::array<char, 64 * 1024> buffer_{};
    std::size_t used_ = 0;
    const ReplayBackend* backend_ = nullptr;
    const rt::GameTimeLocalClock* clock_ = nullptr;
    int64_t clockMoved_ = 0;
    int64_t frame_ = 0;
    int lastTicks_ = 1;
    int viewWidth_ = 0, viewHeight_ = 0;
    bool paused_ = false;
    // What each finger slot held at the end of the last frame, as written.
    std::array<rt::Finger, rt::Input::kMaxFingers> fingers_{};
};
