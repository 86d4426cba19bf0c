#pragma once
// Counts the heap allocations (operator new of every form) made by the calling thread between
// Start() and Stop(). It reads the counts of the game's counting operator new
// (platform/core/AllocationCount.h), so the binary must link the `alloc_hooks` object library.
//   rt::test::AllocationCounter counter;
//   counter.Start();  ...play frames...  counter.Stop();
//   EXPECT_EQ(counter.Count(), 0);
#include <cstdint>

// Allocation-free play holds only with the pools on; the sanitizer build turns them off.
#if defined(RT_NO_POOLS) && RT_NO_POOLS
#define RT_SKIP_WITHOUT_POOLS() GTEST_SKIP() << "pooling is off in this build"
#else
#define RT_SKIP_WITHOUT_POOLS() (void)0
#endif

namespace rt::test {

class AllocationCounter {
public:
    void Start();
    void Stop();
    // Allocations (and bytes asked for) so far: up to Stop(), or up to now while counting.
    int64_t Count() const;
    int64_t Bytes() const;
    bool Counting() const { return counting_; }

    // Allocations this thread has made since it began (what Start and Stop read).
    static int64_t ThreadAllocations();
    static int64_t ThreadBytes();

private:
    int64_t startCount_ = 0;
    int64_t startBytes_ = 0;
    int64_t stopCount_ = 0;
    int64_t stopBytes_ = 0;
    bool counting_ = false;
};

}  // namespace rt::test
