#pragma once
// Mesa's software rasteriser (llvmpipe) starts one drawing thread per processor unless told
// otherwise (LP_NUM_THREADS, read when the first GL context is made). The game's frames are
// small: on a many-core machine most of those threads only wake, find a tile or two and sleep,
// and waking them costs more than the drawing (a resting home screen on 15 cores spent a third
// of its CPU on that). So unless the player set LP_NUM_THREADS, the game asks for one thread per
// kPixelsPerThread pixels of the game view the window starts with, at least kMinThreads and at
// most the processors: two for the default window and a full-HD screen, more for larger ones.
// The variable means nothing to other GL drivers.
namespace rt {

class SoftwareRasteriser {
public:
    static constexpr long long kPixelsPerThread = 400'000;
    static constexpr int kMinThreads = 2;

    // The threads for a view of that many pixels on a machine with that many processors.
    static int ThreadsFor(long long viewPixels, int processors);
    // Sets LP_NUM_THREADS for a game view of viewWidth x viewHeight pixels, unless it is set.
    static void LimitThreads(int viewWidth, int viewHeight);
};

}  // namespace rt
