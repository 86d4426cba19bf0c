/*
 * Measures each step between BeforeStep and AfterStep and counts its time in a histogram whose bin
 * edges grow by a fixed ratio. PercentileMs later walks the running totals.
 */
#include "platform/driver/FrameMeter.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/AllocationCount.h"

namespace rt {
namespace {
double NowSeconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}
}  // namespace

// 1 ms is about 348.8 ratios above the smallest edge, so it lands in bin 349, which PercentileMs
// reports as about 0.993 ms.
int FrameMeter::BinOf(double ms) {
    // Written as a negation so that NaN also ends here, before the logarithm.
    if (!(ms > kSmallestMs)) return 0;
    const int bin = static_cast<int>(std::log(ms / kSmallestMs) / std::log(kBinRatio)) + 1;
    return bin < kBins ? bin : kBins - 1;
}

void FrameMeter::BeforeStep() {
    startAllocations_ = ThreadAllocationCount();
    // The clock is read last here and first in AfterStep, keeping the allocation counter's calls
    // out of the time.
    startSeconds_ = NowSeconds();
}

void FrameMeter::AfterStep() {
    const double ms = (NowSeconds() - startSeconds_) * 1000.0;
    const int64_t allocations = ThreadAllocationCount() - startAllocations_;
    Record(ms);
    if (listener_) listener_(ms, allocations);
}

void FrameMeter::Record(double ms) {
    bins_[BinOf(ms)] += 1;
    frames_ += 1;
}

double FrameMeter::PercentileMs(double percent) const {
    if (frames_ == 0) return 0.0;
    // The smallest bin whose running total reaches the share asked for.
    const double wanted = std::ceil(frames_ * std::clamp(percent, 0.0, 100.0) / 100.0);
    int64_t total = 0;
    for (int bin = 0; bin < kBins; ++bin) {
        total += bins_[bin];
        // At 0 percent `wanted` is 0, and the second test skips the empty bins before the first
        // frame.
        if (total >= wanted && total > 0) {
            if (bin == 0) return kSmallestMs;
            // The bin's middle (geometric): it holds times from ratio^(bin-1) to ratio^bin.
            return kSmallestMs * std::pow(kBinRatio, bin - 0.5);
        }
    }
    return kSmallestMs * std::pow(kBinRatio, kBins - 1);
}

}  // namespace rt
