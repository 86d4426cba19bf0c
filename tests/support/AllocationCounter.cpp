#include "support/AllocationCounter.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
// Plain thread-locals: reading or bumping them never allocates.
thread_local int64_t threadAllocations = 0;
thread_local int64_t threadBytes = 0;

void* Allocate(std::size_t size, std::size_t alignment) {
    ++threadAllocations;
    threadBytes += static_cast<int64_t>(size);
    if (size == 0) size = 1;
    void* pointer = nullptr;
    if (alignment <= alignof(std::max_align_t)) {
        pointer = std::malloc(size);
    } else if (posix_memalign(&pointer, alignment, size) != 0) {
        pointer = nullptr;
    }
    return pointer;
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
    for (;;) {
        if (void* pointer = Allocate(size, alignment)) return pointer;
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) throw std::bad_alloc();
        handler();
    }
}
}  // namespace

namespace rt::test {

int64_t AllocationCounter::ThreadAllocations() {
    return threadAllocations;
}
int64_t AllocationCounter::ThreadBytes() {
    return threadBytes;
}

void AllocationCounter::Start() {
    startCount_ = threadAllocations;
    startBytes_ = threadBytes;
    counting_ = true;
}

void AllocationCounter::Stop() {
    if (!counting_) return;
    stopCount_ = threadAllocations;
    stopBytes_ = threadBytes;
    counting_ = false;
}

int64_t AllocationCounter::Count() const {
    return (counting_ ? threadAllocations : stopCount_) - startCount_;
}
int64_t AllocationCounter::Bytes() const {
    return (counting_ ? threadBytes : stopBytes_) - startBytes_;
}

}  // namespace rt::test

// The replaced global allocation functions. Every form ends in malloc/posix_memalign and free.
void* operator new(std::size_t size) {
    return AllocateOrThrow(size, alignof(std::max_align_t));
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, alignof(std::max_align_t));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* pointer) noexcept {
    std::free(pointer);
}
void operator delete[](void* pointer) noexcept {
    std::free(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
    std::free(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    std::free(pointer);
}
void operator delete(void* pointer, std::align_val_t) noexcept {
    std::free(pointer);
}
void operator delete[](void* pointer, std::align_val_t) noexcept {
    std::free(pointer);
}
void operator delete(void* pointer, std::size_t, std::align_val_t) noexcept {
    std::free(pointer);
}
void operator delete[](void* pointer, std::size_t, std::align_val_t) noexcept {
    std::free(pointer);
}
void operator delete(void* pointer, const std::nothrow_t&) noexcept {
    std::free(pointer);
}
void operator delete[](void* pointer, const std::nothrow_t&) noexcept {
    std::free(pointer);
}
void operator delete(void* pointer, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(pointer);
}
void operator delete[](void* pointer, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(pointer);
}
