#pragma once
// Times every frame a driver steps (wall clock, milliseconds) and counts the heap allocations
// made inside it. Only the engine's frame step is measured: what the driver's caller does
// between frames (building command lines, reading replies) is neither timed nor counted. With a
// window the step includes pacing (waiting for the display), so frame times mean most headless.
// Frame times go into a histogram of fixed size, so an hour of frames costs no more memory than
// a second of them; a percentile is exact to about 1 %.
#include <array>
#include <cstdint>
#include <functional>

#include "platform/driver/Driver.h"

namespace rt {

class FrameMeter : public StepObserver {
public:
    // Told after each frame with its time and the allocations made inside it (the frame is
    // already measured).
    using FrameListener = std::function<void(double ms, int64_t allocations)>;

    void SetFrameListener(FrameListener listener) { listener_ = std::move(listener); }

    void BeforeStep() override;
    void AfterStep() override;

    // Adds one frame of `ms` milliseconds (what AfterStep does with the frame it measured).
    void Record(double ms);

    int64_t Frames() const { return frames_; }
    // The frame time below which `percent` (0 to 100) of the frames lie, in milliseconds; 0
    // before the first frame.
    double PercentileMs(double percent) const;

    // The histogram: its smallest bin edge and the ratio from one bin edge to the next.
    static constexpr double kSmallestMs = 0.001;
    static constexpr double kBinRatio = 1.02;
    static constexpr int kBins = 1024;  // 0.001 ms up to about 6 minutes

private:
    static int BinOf(double ms);

    std::array<int64_t, kBins> bins_{};
    int64_t frames_ = 0;
    double startSeconds_ = 0.0;
    int64_t startAllocations_ = 0;
    FrameListener listener_;
};

}  // namespace rt
