/*
 * Builds the JSON report from figures that are already final: one array entry per run, then the
 * frame count, timings and allocations. The keys come out in the order they are inserted.
 */
#include "bot/BotReport.h"

#include <cmath>

namespace {
// To `digits` decimals; dividing by the power of ten gives the double nearest the decimal.
double Rounded(double value, int digits) {
    const double scale = std::pow(10.0, digits);
    // Rounds to the nearest step and scales back: 1.23456 with 3 digits becomes 1234.56, then
    // 1235, then 1.235.
    return std::round(value * scale) / scale;
}
}  // namespace

nlohmann::ordered_json BotReport::ToJson() const {
    // Made an array explicitly so that a report without runs writes [] and not null.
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
