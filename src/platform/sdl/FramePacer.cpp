#include "platform/sdl/FramePacer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#if defined(__linux__)
#include <sys/prctl.h>
#endif

namespace rt {
namespace {
double RealNow() {
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}
void RealSleep(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// One turn of the final wait. Not a yield: on a busy machine a yield hands the core to any other
// runnable thread, which may keep it for a whole time slice (3 to 4 ms), and the frame after it
// starts that late.
void RealSpin() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}
}  // namespace

FramePacer::FramePacer() : now(RealNow), sleep(RealSleep), spin(RealSpin) {
#if defined(__linux__)
    // The kernel may let a sleep run this much longer to save wake-ups (50 us by default); the
    // pacer sleeps to just before the frame is due and spins the rest, so it asks for the least.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
}

double FramePacer::SleepInterval(int targetFrameRate, int vSyncCount, int refreshRate, bool swapPaces,
                                 bool hidden) {
    double interval = 0.0;
    const int refreshes = std::max(vSyncCount, 0);
    const double swapRate =
        (swapPaces && refreshes > 0 && refreshRate > 0) ? static_cast<double>(refreshRate) / refreshes : 0.0;
    if (targetFrameRate > 0) {
        // The swap alone is close enough to the target (within 5 %): let it pace, or the two
        // clocks beat against each other and frames miss refreshes.
        const bool swapGivesTarget = swapRate > 0.0 && targetFrameRate >= swapRate * 0.95;
        if (!swapGivesTarget) interval = 1.0 / targetFrameRate;
    } else if (refreshes > 0 && swapRate == 0.0) {
        // Asked to follow the display, but the swap does not wait: assume a 60 Hz display.
        interval = refreshes / static_cast<double>(refreshRate > 0 ? refreshRate : 60);
    }
    if (hidden) interval = std::max(interval, 1.0 / kHiddenFrameRate);
    return interval;
}

double FramePacer::Wait(double intervalSeconds) {
    const double start = now();
    if (intervalSeconds <= 0.0) {
        due_ = -1.0;
        return 0.0;
    }
    due_ = due_ < 0.0 ? start + intervalSeconds : due_ + intervalSeconds;
    // More than a whole step late: start again from now rather than rush to catch up.
    if (due_ < start - intervalSeconds) due_ = start;
    if (due_ <= start) return 0.0;
    for (;;) {
        const double remaining = due_ - now();
        if (remaining <= 0.0) break;
        if (remaining > kSpinSeconds) {
            sleep(remaining - kSpinSeconds);
        } else {
            spin();
        }
    }
    return now() - start;
}

}  // namespace rt
