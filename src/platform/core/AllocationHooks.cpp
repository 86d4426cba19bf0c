// The replaced global allocation functions: every form counts itself for the calling thread and
// ends in malloc/posix_memalign and free. Linked once into each executable (never into a
// library, or two binaries' worth of definitions would meet).
#include <cstddef>
#include <cstdlib>
#include <new>

#include "platform/core/AllocationCount.h"

namespace {
// Plain thread-locals: reading or bumping them never allocates.
thread_local int64_t threadAllocations = 0;
// Grows by the size the caller asked for, before a zero size is raised to 1.
thread_local int64_t threadBytes = 0;

// Returns null on failure and leaves the reaction to the caller. The counters move before the
// memory is requested, so a failed try counts too, as does each retry from AllocateOrThrow().
void* Allocate(std::size_t size, std::size_t alignment) {
    ++threadAllocations;
    threadBytes += static_cast<int64_t>(size);
    // operator new must give a non-null pointer even for zero bytes, while malloc(0) may return
    // null, which would look like a failure here.
    if (size == 0) size = 1;
    void* pointer = nullptr;
    // malloc already satisfies alignments up to max_align_t. Where that is 16, a request for 64
    // goes to posix_memalign, whose blocks can also be released with free.
    if (alignment <= alignof(std::max_align_t)) {
        pointer = std::malloc(size);
    } else if (posix_memalign(&pointer, alignment, size) != 0) {
        pointer = nullptr;
    }
    return pointer;
}

// Follows the standard's new-handler protocol: the handler may release memory, install another
// handler or throw, so it is fetched again after each failed try. The loop ends with a block or an
// exception.
void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
    for (;;) {
        if (void* pointer = Allocate(size, alignment)) return pointer;
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) throw std::bad_alloc();
        handler();
    }
}
}  // namespace

namespace rt {

// Deletes do not lower the count, so the difference between two readings on one thread is what it
// allocated in between.
int64_t ThreadAllocationCount() {
    return threadAllocations;
}
int64_t ThreadAllocationBytes() {
    return threadBytes;
}

}  // namespace rt

void* operator new(std::size_t size) {
    return AllocateOrThrow(size, alignof(std::max_align_t));
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size, alignof(std::max_align_t));
}
// The compiler picks the align_val_t forms for types aligned beyond the default for new.
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
// The nothrow forms call Allocate() directly and hand its null to the caller; an exception leaving
// a noexcept function would end the program.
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

// Every delete form ends in free, which needs neither size nor alignment.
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
// The nothrow deletes run when a constructor throws inside a nothrow new expression.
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
