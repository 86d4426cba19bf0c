#pragma once
// Runs the routines of every owner. Each routine has an owner (any object; behaviours use
// themselves), an optional name to stop it by, and an id. The frame loop calls RunRoutines after
// the per-frame updates, RunDelayed after that, and RunEndOfFrame after drawing.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/loop/Time.h"
#include "platform/routine/Routine.h"

namespace rt {

using RoutineId = uint32_t;

class RoutineScheduler {
public:
    // Delayed calls run in their own phase, after the routines and the tweens of a frame.
    enum class Phase : uint8_t { Routine, Delayed };

    explicit RoutineScheduler(const Time& time, int capacity = 1024);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait; returns 0 if it ended there already.
    RoutineId Start(const void* owner, std::string_view name, Routine routine, Phase phase = Phase::Routine);
    // Calls `call` once after `seconds` of game time; cancel it with Stop(id).
    template <class F>
    RoutineId Invoke(const void* owner, F call, float seconds) {
        return Start(owner, {}, DelayedCall(std::move(call), seconds), Phase::Delayed);
    }

    // Stops every routine of that owner with that name.
    void Stop(const void* owner, std::string_view name);
    void Stop(RoutineId id);
    void StopAll(const void* owner);
    // Stops the owner's routines of one phase only (behaviours keep delayed calls when deactivated).
    void StopAll(const void* owner, Phase phase);
    bool IsRunning(const void* owner, std::string_view name) const;
    bool IsRunning(RoutineId id) const;
    int Count() const;

    void RunRoutines() { RunPhase(Phase::Routine, false); }
    void RunDelayed() { RunPhase(Phase::Delayed, false); }
    void RunEndOfFrame() {
        RunPhase(Phase::Routine, true);
        RunPhase(Phase::Delayed, true);
    }

    const Time& GetTime() const { return time_; }
    double Clock(RoutineWait clock) const {
        return clock == RoutineWait::RealTime ? time_.unscaledTime : time_.time;
    }

    // Used by the awaiters: the routine now being run gets a sub-routine.
    std::coroutine_handle<> PushChild(RoutineHandle waiting, RoutineHandle child);

private:
    static constexpr std::size_t kNameLength = 40;
    struct Entry {
        RoutineHandle handle;  // the innermost routine of the chain (a sub-routine, or the routine)
        const void* owner = nullptr;
        char name[kNameLength] = {};
        RoutineId id = 0;
        Phase phase = Phase::Routine;
        bool stopRequested = false;
        bool finished = false;
    };

    // g++ 12 warns that the frame of a coroutine made from a local lambda has a field of a type
    // with no linkage: true, and harmless, since the frame never leaves the caller's file.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsubobject-linkage"
#endif
    template <class F>
    static Routine DelayedCall(F call, float seconds) {
        co_await Wait(seconds);
        call();
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

    void RunPhase(Phase phase, bool endOfFrame);
    bool IsDue(const RoutinePromise& promise, bool endOfFrame) const;
    void Drive(std::size_t index);
    void RequestStop(std::size_t index);
    static void DestroyChain(RoutineHandle innermost);
    void Compact();

    const Time& time_;
    std::vector<Entry> entries_;
    bool IsRunningChain(std::size_t index) const;

    // Entries being resumed right now, innermost last (a routine may start another one).
    static constexpr int kMaxDepth = 32;
    std::size_t driveStack_[kMaxDepth] = {};
    int depth_ = 0;
    RoutineId nextId_ = 1;
    bool needsCompact_ = false;
};

}  // namespace rt
