#pragma once
// Memory for coroutine frames: blocks of a few fixed sizes kept on free lists, so starting and
// ending routines during play does not touch the heap once the pool is warm.
// With RT_NO_POOLS every frame is a plain heap block, so the address sanitizer sees misuse.
#include <cstddef>
#include <cstdint>

namespace rt {

class RoutineFramePool {
public:
    static void* Allocate(std::size_t size);
    static void Release(void* pointer, std::size_t size) noexcept;
    // Makes sure `count` blocks of every size class are ready (called at start-up).
    static void Reserve(int countPerClass);
    // Blocks handed out and not yet given back.
    static int64_t LiveBlocks();
};

}  // namespace rt
