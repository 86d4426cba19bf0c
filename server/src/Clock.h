#pragma once
// The server's notion of now (UTC). Tests move it to reach another week without waiting.
#include <atomic>
#include <chrono>
#include <cstdint>

namespace rts {

class Clock {
public:
    int64_t NowMs() const {
        auto real = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
        return real + offsetMs_.load(std::memory_order_relaxed);
    }
    // From now on the clock reads `epochSeconds` and runs on from there.
    void StartAt(int64_t epochSeconds) {
        auto real = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
        offsetMs_.store(epochSeconds * 1000 - real, std::memory_order_relaxed);
    }

private:
    std::atomic<int64_t> offsetMs_{0};
};

}  // namespace rts
