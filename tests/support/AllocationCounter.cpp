/*
 * Measures by difference: the thread's running totals are noted at the start and again at the end,
 * and a result is the later total minus the earlier, so the totals themselves are not reset.
 */
#include "support/AllocationCounter.h"

#include "platform/core/AllocationCount.h"

namespace rt::test {

int64_t AllocationCounter::ThreadAllocations() {
    return rt::ThreadAllocationCount();
}
int64_t AllocationCounter::ThreadBytes() {
    return rt::ThreadAllocationBytes();
}

void AllocationCounter::Start() {
    startCount_ = ThreadAllocations();
    startBytes_ = ThreadBytes();
    counting_ = true;
}

void AllocationCounter::Stop() {
    // A repeated Stop() keeps the first one's totals.
    if (!counting_) return;
    stopCount_ = ThreadAllocations();
    stopBytes_ = ThreadBytes();
    counting_ = false;
}

int64_t AllocationCounter::Count() const {
    return (counting_ ? ThreadAllocations() : stopCount_) - startCount_;
}
int64_t AllocationCounter::Bytes() const {
    return (counting_ ? ThreadBytes() : stopBytes_) - startBytes_;
}

}  // namespace rt::test
