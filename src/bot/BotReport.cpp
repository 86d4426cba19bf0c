/*
 * Gathers the bot's run results and frame timings and turns them into the JSON report.
 * SetFrameFigures copies counts and percentiles out of the meters into plain fields, and ToJson
 * reads only those fields, so a report made before the figures are set shows them as zero.
 */
#include "bot/BotReport.h"

#include <cmath>

#include "platform/driver/FrameMeter.h"

namespace {
// To `digits` decimals; dividing by the power of ten gives the double nearest the decimal.
double Rounded(double value, int digits) {
    const double scale = std::pow(10.0, digits);
    // With 3 digits, 1.23456 becomes 1234.56, rounds to 1235 and comes back as 1.235.
    return std::round(value * scale) / scale;
}
}  // namespace

// The ordered JSON type keeps keys in insertion order, so the order of the lines here is the order
// in the report.
nlohmann::ordered_json BotReport::ToJson() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const BotRunResult& run : runs) {
        nlohmann::ordered_json item = {{"mode", ToString(run.mode)}};
        if (!run.stage.empty()) item["stage"] = run.stage;
        item["score"] = run.score;
        item["wave"] = run.wave;
        item["coins"] = run.coins;
        item["cycles"] = run.cycles;
        item["cleared"] = run.cleared;
        item["continues"] = run.continues;
        item["durationSeconds"] = Rounded(run.durationSeconds, 3);
        list.push_back(std::move(item));
    }
    return {{"runs", std::move(list)},
            {"frames", frames},
            {"updateMs", {{"p50", Rounded(updateMsP50, 4)}, {"p99", Rounded(updateMsP99, 4)}}},
            {"allFramesMs", {{"p50", Rounded(allFramesMsP50, 4)}, {"p99", Rounded(allFramesMsP99, 4)}}},
            {"allocationsPerPlayFrame", Rounded(allocationsPerPlayFrame, 4)}};
}

void BotReport::SetFrameFigures(const rt::FrameMeter& allFrames, const rt::FrameMeter& playFrameMeter,
                                int64_t playAllocations, int64_t playFrames) {
    frames = allFrames.Frames();
    updateMsP50 = playFrameMeter.PercentileMs(50.0);
    updateMsP99 = playFrameMeter.PercentileMs(99.0);
    allFramesMsP50 = allFrames.PercentileMs(50.0);
    allFramesMsP99 = allFrames.PercentileMs(99.0);
    // No frames of play gives 0 instead of a division by zero. The casts keep the fraction: 3
    // allocations over 2 frames are 1.5.
    allocationsPerPlayFrame =
        playFrames > 0 ? static_cast<double>(playAllocations) / static_cast<double>(playFrames) : 0.0;
}
