#pragma once
// A recorded run: what the player did, frame by frame, and what the game came to.
//
// The file is text, one item a line (format version 1):
//     road-trot replay 1
//     seed 20261223                 the game's random seed
//     clock 638400000000000000      the calendar clock at frame 0, in ticks; it then follows the
//                                   game's unscaled time
//     view 1080 1920                the game view the positions below are in, pixels
//     lang en [chosen]              the language the game started in; chosen: named on the
//                                   command line (and so remembered in the save)
//     motion full                   what the desktop asked for: full or reduced motion
//     FRAME down FINGER X Y         a finger (the mouse is 0) goes down at X, Y
//     FRAME move FINGER X Y         a held finger moves
//     FRAME up FINGER X Y           the finger is lifted there
//     FRAME key NAME down|up        a key ("Esc", "Left", "PadA")
//     FRAME pause on|off            the window went to the background, or came back
//     FRAME step TICKS              from this frame on each frame lasts TICKS sixtieths of a second
//     FRAME view WIDTH HEIGHT       the game view changed size (the window was resized)
//     FRAME clock TICKS             the calendar was moved (the driver's clock command): from
//                                   this frame on it reads TICKS more than the game's time gives
//     FRAME check FIELDS            what the game held at the end of that frame
//     FRAME end FIELDS              the last frame, and what the game held then
// Frames count from 1 (an end at 0: no frame was played) and never go back; `end` is the last
// line. FIELDS are
//     stores=HEX cube=HEX road=HEX clock=HEX state=NAME score=N wave=N coins=N best=N cycle=N cars=N
// where stores hashes every value of the save stores, cube the cube (place, turn, move, stamina),
// road the cars on it (lanes, places, speeds) with the wave and the play speed, and clock the
// clocks (the calendar among them), the frame count, the game state and the random source.
// Blank lines and lines starting with # are comments.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Input.h"

enum class ReplayEventKind : uint8_t { Down, Move, Up, KeyDown, KeyUp, Pause, Resume, Step, View, Clock };

struct ReplayEvent {
    int64_t frame = 0;
    ReplayEventKind kind = ReplayEventKind::Down;
    int64_t finger = 0;
    float x = 0.0f, y = 0.0f;
    rt::Key key = rt::Key::Count;
    int ticks = 1;              // Step
    int width = 0, height = 0;  // View
    int64_t movedTicks = 0;     // Clock
};

// What a checkpoint compares.
struct ReplayState {
    uint64_t stores = 0;
    uint64_t cube = 0;
    uint64_t road = 0;
    uint64_t clock = 0;
    std::string state;  // the game state's name
    int64_t score = 0;
    int wave = 0;
    int64_t coins = 0;
    int64_t best = 0;
    int cycle = 0;
    int cars = 0;
};

struct ReplayCheck {
    int64_t frame = 0;
    ReplayState state;
};

struct ReplayFile {
    static constexpr int FormatVersion = 1;
    // Ticks a frame may last at most (a third of a second, the engine's cap).
    static constexpr int MaxStepTicks = 20;

    uint64_t seed = 0;
    int64_t clockTicks = 0;
    int viewWidth = 0, viewHeight = 0;
    std::string language = "en";
    bool languageChosen = false;
    bool desktopReducedMotion = false;
    std::vector<ReplayEvent> events;
    std::vector<ReplayCheck> checks;
    ReplayCheck end;
};

// Reads a replay's text; on a broken one false, with `error` naming the file, the line and
// what was expected there.
bool ParseReplay(std::string_view text, const std::string& fileName, ReplayFile& out, std::string& error);
// The same from a file (at most a few megabytes).
bool LoadReplay(const std::string& path, ReplayFile& out, std::string& error);

// The fields of a check or end line ("stores=... cars=3"), into `out` (at most `size` bytes
// with the terminating zero). Writes no heap memory.
void FormatReplayState(const ReplayState& state, char* out, std::size_t size);
// The first field that differs, as "score 120 where the recording has 130"; empty when none.
std::string ReplayStateDifference(const ReplayState& replayed, const ReplayState& recorded);
