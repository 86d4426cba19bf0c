#pragma once
// Timed routines as C++20 coroutines:
//
//   rt::Routine EnuStartYellow() {
//       co_await rt::Wait(2.0f);      // game time: stands still while the time scale is 0
//       co_await rt::NextFrame();
//       co_await rt::WaitUntil([this] { return isReady; });
//   }
//   StartRoutine("EnuStartYellow", EnuStartYellow());
//
// A routine runs at once up to its first wait, like a plain call. A wait of zero or less still
// lasts one frame. Consecutive waits carry over the overshoot of the previous one, so a routine
// that waits 0.25 s four times in a row ends 1 s after it began, not 1 s plus four frames' slack.
// Coroutine frames come from a pool, so starting routines during play does not touch the heap.
#include <coroutine>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace rt {

class RoutineScheduler;

enum class RoutineWait : uint8_t { None, GameTime, RealTime, NextFrame, EndOfFrame, Until, Child };

struct RoutinePromise;
using RoutineHandle = std::coroutine_handle<RoutinePromise>;

struct RoutinePromise {
    // What the routine waits for while suspended.
    RoutineWait wait = RoutineWait::None;
    double due = 0.0;             // GameTime/RealTime: the clock value at which it may go on
    int64_t suspendedFrame = -1;  // never resumes in the frame it suspended in (except EndOfFrame)
    bool (*untilCall)(void*) = nullptr;
    void* untilObject = nullptr;
    RoutineHandle child;   // Child: the routine being waited for
    RoutineHandle parent;  // set on a child: who waits for it
    // Time the last wait was due, for carrying over the overshoot; < 0 when unknown.
    double carryGameTime = -1.0;
    double carryRealTime = -1.0;
    RoutineScheduler* scheduler = nullptr;

    static void* operator new(std::size_t size);
    static void operator delete(void* pointer, std::size_t size) noexcept;

    struct Routine get_return_object() noexcept;
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
};

// The return type of a routine. Owns the coroutine until it is handed to a scheduler.
class [[nodiscard]] Routine {
public:
    using promise_type = RoutinePromise;

    Routine() = default;
    explicit Routine(RoutineHandle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    RoutineHandle Release() { return std::exchange(handle_, {}); }

    // `co_await SubRoutine();` runs the sub-routine at once and goes on when it has ended.
    bool await_ready() const noexcept { return !handle_; }
    std::coroutine_handle<> await_suspend(RoutineHandle waiting);
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    RoutineHandle handle_;
};

inline Routine RoutinePromise::get_return_object() noexcept {
    return Routine(RoutineHandle::from_promise(*this));
}

struct WaitAwaiter {
    float seconds;
    RoutineWait clock;
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandle handle) const noexcept;
    void await_resume() const noexcept {}
};

struct FrameAwaiter {
    RoutineWait kind;
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandle handle) const noexcept;
    void await_resume() const noexcept {}
};

template <class Predicate>
struct UntilAwaiter {
    Predicate predicate;
    bool await_ready() { return predicate(); }
    void await_suspend(RoutineHandle handle) {
        auto& promise = handle.promise();
        promise.wait = RoutineWait::Until;
        promise.untilObject = &predicate;
        promise.untilCall = [](void* object) -> bool { return (*static_cast<Predicate*>(object))(); };
        FrameAwaiter{RoutineWait::Until}.await_suspend(handle);
    }
    void await_resume() const noexcept {}
};

// Game-time wait (stands still while the time scale is 0).
inline WaitAwaiter Wait(float seconds) {
    return {seconds, RoutineWait::GameTime};
}
// Real-time wait (runs on while the game is paused).
inline WaitAwaiter WaitRealtime(float seconds) {
    return {seconds, RoutineWait::RealTime};
}
// Goes on in the routine phase of the next frame.
inline FrameAwaiter NextFrame() {
    return {RoutineWait::NextFrame};
}
// Goes on after this frame has been drawn (screenshots read the finished frame there).
inline FrameAwaiter EndOfFrame() {
    return {RoutineWait::EndOfFrame};
}
// Goes on in the first routine phase at which the predicate holds (checked once a frame).
template <class Predicate>
UntilAwaiter<std::decay_t<Predicate>> WaitUntil(Predicate&& predicate) {
    return {std::forward<Predicate>(predicate)};
}

}  // namespace rt
