/*
 * Turns the view's pixel count into a thread count and hands it to Mesa through the environment,
 * so it must run before the first GL context is made.
 */
#include "platform/sdl/SoftwareRasteriser.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

namespace rt {

int SoftwareRasteriser::ThreadsFor(long long viewPixels, int processors) {
    const long long wanted = (std::max(viewPixels, 0LL) + kPixelsPerThread - 1) / kPixelsPerThread;
    // hardware_concurrency may report 0; raising it to kMinThreads keeps clamp's upper bound from
    // falling below its lower one.
    const int most = std::max(processors, kMinThreads);
    return static_cast<int>(std::clamp<long long>(wanted, kMinThreads, most));
}

void SoftwareRasteriser::LimitThreads(int viewWidth, int viewHeight) {
    const char* set = std::getenv("LP_NUM_THREADS");
    if (set && *set) return;  // the player's (or a test's) choice
    const int processors = static_cast<int>(std::thread::hardware_concurrency());
    const int threads = ThreadsFor(static_cast<long long>(viewWidth) * viewHeight, processors);
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}

}  // namespace rt
