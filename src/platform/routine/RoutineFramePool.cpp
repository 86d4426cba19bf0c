/*
 * Hands out memory for coroutine frames from six free lists, one per block size, and takes larger
 * frames from the heap. Allocate picks the list by size and pops a block, carving a new chunk when
 * the list is empty; Release pushes the block back, which works only if it gets the same size as
 * Allocate did. One shared pool holds this state without a lock, so calls must not overlap.
 */
#include "platform/routine/RoutineFramePool.h"

#include <array>
#include <new>
#include <vector>

#include "platform/core/Log.h"

namespace rt {
namespace {

constexpr std::array<std::size_t, 6> kClassSizes = {128, 256, 512, 1024, 2048, 4096};
constexpr int kBlocksPerChunk = 32;

// The link lies in the first bytes of the free block itself, so a block in use costs no extra
// memory.
struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* freeList = nullptr;
    int freeCount = 0;
};

struct Pool {
    std::array<SizeClass, kClassSizes.size()> classes;
    std::vector<void*> chunks;
    int64_t live = 0;

    ~Pool() {
        for (void* chunk : chunks)
            ::operator delete(chunk);
    }

    void Grow(std::size_t classIndex, int blocks) {
        const std::size_t size = kClassSizes[classIndex];
        char* chunk = static_cast<char*>(::operator new(size* static_cast<std::size_t>(blocks)));
        chunks.push_back(chunk);
        SizeClass& c = classes[classIndex];
        for (int i = 0; i < blocks; ++i) {
            auto* block = reinterpret_cast<FreeBlock*>(chunk + size * static_cast<std::size_t>(i));
            block->next = c.freeList;
            c.freeList = block;
        }
        c.freeCount += blocks;
    }
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

// Takes the first class that fits: 300 bytes gives index 2 (512), 4096 gives 5, and 4097 gives -1,
// which sends the frame to the heap.
int ClassOf(std::size_t size) {
    for (std::size_t i = 0; i < kClassSizes.size(); ++i)
        if (size <= kClassSizes[i]) return static_cast<int>(i);
    return -1;
}

}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
    Pool& pool = ThePool();
    ++pool.live;
#ifdef RT_NO_POOLS
    return ::operator new(size);
#else
    const int index = ClassOf(size);
    if (index < 0) {
        Log::Warning("routine frame of " + std::to_string(size) + " bytes is larger than the pool's blocks");
        return ::operator new(size);
    }
    SizeClass& c = pool.classes[static_cast<std::size_t>(index)];
    if (!c.freeList) pool.Grow(static_cast<std::size_t>(index), kBlocksPerChunk);
    FreeBlock* block = c.freeList;
    c.freeList = block->next;
    --c.freeCount;
    return block;
#endif
}

void RoutineFramePool::Release(void* pointer, std::size_t size) noexcept {
    Pool& pool = ThePool();
    --pool.live;
#ifdef RT_NO_POOLS
    ::operator delete(pointer);
#else
    const int index = ClassOf(size);
    if (index < 0) {
        ::operator delete(pointer);
        return;
    }
    SizeClass& c = pool.classes[static_cast<std::size_t>(index)];
    auto* block = static_cast<FreeBlock*>(pointer);
    block->next = c.freeList;
    c.freeList = block;
    ++c.freeCount;
#endif
}

void RoutineFramePool::Reserve(int countPerClass) {
#ifndef RT_NO_POOLS
    Pool& pool = ThePool();
    for (std::size_t i = 0; i < kClassSizes.size(); ++i) {
        // With 10 wanted and 4 free, 6 are added; with more free than wanted the result is
        // negative and nothing grows.
        const int missing = countPerClass - pool.classes[i].freeCount;
        if (missing > 0) pool.Grow(i, missing);
    }
#else
    (void)countPerClass;
#endif
}

int64_t RoutineFramePool::LiveBlocks() {
    return ThePool().live;
}

}  // namespace rt
