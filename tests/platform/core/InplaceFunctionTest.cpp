/*
 * Exercises a callable wrapper that keeps its target inside a fixed buffer, 32 bytes for most of
 * these tests, instead of on the heap. An allocation counter watches construction, and Tracked
 * captures show when a stored target is created and destroyed. The remaining tests cover empty
 * wrappers, move-only captures and the limits that are enforced at compile time.
 */
#include "platform/core/InplaceFunction.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <utility>

#include "support/AllocationCounter.h"

namespace rt {
namespace {

// Counts how many copies of a capture are alive, to catch a double destroy or a leak.
struct Tracked {
    explicit Tracked(int* alive) : alive(alive) { ++*alive; }
    Tracked(const Tracked& other) : alive(other.alive) { ++*alive; }
    // A moved-from object is still destroyed later, so a move must count up as well or the total
    // would fall below zero.
    Tracked(Tracked&& other) noexcept : alive(other.alive) { ++*alive; }
    ~Tracked() { --*alive; }
    int* alive;
};

using Callback = InplaceFunction<int(int), 32>;

TEST(InplaceFunctionTest, CallsWhatItHoldsWithoutTouchingTheHeap) {
    int base = 40;
    test::AllocationCounter counter;
    counter.Start();
    Callback add([&base](int x) { return base + x; });
    // The first call gives 5 * 2 = 10 and leaves k at 3, so the second gives 15. A wrapper that
    // called a fresh copy each time would give 10 twice.
    Callback twice([k = 2](int x) mutable { return x * k++; });  // state kept between calls
    // The unary plus turns the lambda into a plain function pointer, another kind of target.
    Callback plain(+[](int x) { return -x; });
    counter.Stop();
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_EQ(add(2), 42);
    EXPECT_EQ(twice(5), 10);
    EXPECT_EQ(twice(5), 15);
    EXPECT_EQ(plain(3), -3);
}

TEST(InplaceFunctionTest, EmptyOnesAreFalseAndCallingThemDoesNothing) {
    Callback none;
    Callback null(nullptr);
    // A null function pointer must leave the wrapper empty; stored as a target, it would be called
    // and crash.
    int (*noFunction)(int) = nullptr;
    Callback fromNullPointer(noFunction);
    EXPECT_FALSE(none);
    EXPECT_FALSE(null);
    EXPECT_FALSE(fromNullPointer);
    EXPECT_EQ(none(7), 0);
    InplaceFunction<void()> nothing;
    nothing();
}

TEST(InplaceFunctionTest, MovesAndResetsDestroyEachCaptureExactlyOnce) {
    // Declared outside the block so that it can be read after d, which still holds a capture at
    // the closing brace, has been destroyed.
    int alive = 0;
    {
        Callback a([t = Tracked(&alive)](int x) { return x + (t.alive != nullptr ? 1 : 0); });
        EXPECT_EQ(alive, 1);
        Callback b(std::move(a));
        EXPECT_EQ(alive, 1);
        EXPECT_FALSE(a);
        EXPECT_EQ(b(1), 2);
        Callback c;
        c = std::move(b);
        EXPECT_EQ(alive, 1);
        c = std::move(c);  // self-move keeps it
        EXPECT_TRUE(c);
        c = [t = Tracked(&alive)](int x) { return x; };  // the old capture goes, the new one stays
        EXPECT_EQ(alive, 1);
        c.Reset();
        EXPECT_EQ(alive, 0);
        c = [t = Tracked(&alive)](int x) { return x; };
        c = nullptr;
        EXPECT_EQ(alive, 0);
        Callback d([t = Tracked(&alive)](int x) { return x; });
    }
    EXPECT_EQ(alive, 0);
}

TEST(InplaceFunctionTest, HoldsMoveOnlyCaptures) {
    InplaceFunction<int()> f([p = std::make_unique<int>(9)] { return *p; });
    InplaceFunction<int()> g(std::move(f));
    EXPECT_EQ(g(), 9);
}

TEST(InplaceFunctionTest, CapturesBiggerThanTheBufferAreRefusedAtCompileTime) {
    // The captures are 32 and 33 bytes, one on each side of the buffer's limit.
    auto small = [a = std::array<char, 32>{}](int) { return static_cast<int>(a[0]); };
    auto big = [a = std::array<char, 33>{}](int) { return static_cast<int>(a[0]); };
    static_assert(Callback::Fits<decltype(small)>());
    static_assert(!Callback::Fits<decltype(big)>());  // Callback c(big) stops the build
    static_assert(!std::is_constructible_v<Callback, int>, "not callable: not convertible");
    static_assert(!std::is_copy_constructible_v<Callback>);
    SUCCEED();
}

}  // namespace
}  // namespace rt
