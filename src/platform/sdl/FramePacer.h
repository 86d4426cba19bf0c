#pragma once
// Frame pacing: how long to sleep after a frame so the next one starts when the game asked.
//
// The game asks for a target frame rate (-1: as the platform likes) and a swap interval (0, 1
// or 2 display refreshes). When the swap interval ties frames to a display whose refresh rate
// is known and that alone gives the target (or the game set no target), the buffer swap does
// the waiting. Otherwise, the pacer sleeps until the next frame is due: due times are a fixed
// step apart, so a late frame is followed by a shorter wait, and a frame more than one step late
// starts a fresh schedule instead of a burst of catch-up frames.
//
// The wait sleeps most of the time and busy-waits only its last quarter millisecond, which the
// system's sleep would overshoot (the pacer's thread asks the kernel for the least timer slack,
// so a sleep ends within a few tens of microseconds of its time on a machine that is not busy;
// every frame's spin is CPU time that a resting screen would rather not spend). The busy wait
// does not yield: a yield on a busy machine can lose the core for a whole time slice, and the
// frame then starts 3 to 4 ms late.
#include <functional>

namespace rt {

class FramePacer {
public:
    static constexpr double kSpinSeconds = 0.00025;
    // A minimised window is drawn by nobody; it runs at most this fast.
    static constexpr int kHiddenFrameRate = 10;

    // Seconds between frame starts that sleeping must keep; 0: no sleeping (the swap paces, or
    // nothing does). `swapPaces`: the swap interval is in force and the window is shown on a
    // display with a known `refreshRate`.
    static double SleepInterval(int targetFrameRate, int vSyncCount, int refreshRate, bool swapPaces,
                                bool hidden);

    // The clock (seconds, any origin) and the sleep; tests put their own in.
    std::function<double()> now;
    std::function<void(double seconds)> sleep;
    std::function<void()> spin;  // one turn of the final busy wait

    FramePacer();
    // Call once a frame, after presenting. Returns the seconds it waited.
    double Wait(double intervalSeconds);
    void Reset() { due_ = -1.0; }

private:
    double due_ = -1.0;  // when the next frame may start; < 0: no schedule yet
};

}  // namespace rt
