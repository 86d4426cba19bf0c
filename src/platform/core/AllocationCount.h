#pragma once
// Heap allocations (every form of operator new) the calling thread has made since it began, and
// the bytes they asked for. The counting global operator new and delete live in
// AllocationHooks.cpp, which the game, the tests and the benchmarks each link exactly once (the
// `alloc_hooks` object library of the build); they are backed by malloc, so the address
// sanitizer, which replaces malloc, still sees every block.
#include <cstdint>

namespace rt {

int64_t ThreadAllocationCount();
int64_t ThreadAllocationBytes();

}  // namespace rt
