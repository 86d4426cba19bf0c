#pragma once
// What the bot's runs came to, as `--report` writes it: one object with the runs (mode, the stage
// of a stage run, score, wave, coins taken, cycles, cleared, continues, game seconds from
// PlayBegin to the hit or the clear), the
// frames stepped, the frame step's wall time (median and 99th percentile, milliseconds) and the
// heap allocations per frame of play after each run's first two seconds.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bot/BotMode.h"

namespace rt {
class FrameMeter;
}

struct BotRunResult {
    BotMode mode = BotMode::Endless;
    int64_t score = 0;
    int wave = 0;
    int64_t coins = 0;
    int cycles = 0;
    bool cleared = false;
    int continues = 0;
    double durationSeconds = 0.0;
    // The stage played ("1-7"); empty in the endless mode (and left out of the report there).
    std::string stage;
};

struct BotReport {
    std::vector<BotRunResult> runs;
    int64_t frames = 0;
    // Frames of play (after each run's first two seconds), and every frame (the screens
    // around play run at their own, lower rates in a window).
    double updateMsP50 = 0.0;
    double updateMsP99 = 0.0;
    double allFramesMsP50 = 0.0;
    double allFramesMsP99 = 0.0;
    double allocationsPerPlayFrame = 0.0;

    // The frame figures from the meters of every frame and of play frames, and the heap
    // allocations counted over `playFrames` frames of play.
    void SetFrameFigures(const rt::FrameMeter& allFrames, const rt::FrameMeter& playFrameMeter,
                         int64_t playAllocations, int64_t playFrames);
    nlohmann::ordered_json ToJson() const;
};
