/*
 * Keeps a table of running coroutines and resumes each when what it waits for has come. Start puts
 * a routine in the table and Drive runs it to its first wait; the awaiters note in the promise
 * what it waits for, and RunPhase asks IsDue on later passes before it drives the routine again.
 * An entry holds the innermost routine of its chain, linked to its callers through the promises.
 * The drive stack keeps indexes into the table, so entries that end are only marked, and Compact
 * erases them once nothing is running.
 */
#include "platform/routine/RoutineScheduler.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/routine/RoutineFramePool.h"

namespace rt {
namespace {
// Clock values are sums of float frame times; a due time within this much counts as reached.
constexpr double kDueTolerance = 1e-5;
}  // namespace

// ---- promise and awaiters ----

void* RoutinePromise::operator new(std::size_t size) {
    return RoutineFramePool::Allocate(size);
}
void RoutinePromise::operator delete(void* pointer, std::size_t size) noexcept {
    RoutineFramePool::Release(pointer, size);
}

void RoutinePromise::unhandled_exception() noexcept {
    // The game raises no errors of its own; if a routine throws anyway, it ends here with a line.
    Log::Error("a routine ended with an exception");
}

void WaitAwaiter::await_suspend(RoutineHandle handle) const noexcept {
    auto& promise = handle.promise();
    const double now = promise.scheduler ? promise.scheduler->Clock(clock) : 0.0;
    const double carry = clock == RoutineWait::RealTime ? promise.carryRealTime : promise.carryGameTime;
    // Consecutive waits count from the due time and not from the late frame that resumed the
    // routine, so they do not drift: a 0.1 s wait due at 1.0 but resumed at 1.03 is followed by
    // one due at 1.1, not 1.13.
    const double base = carry >= 0.0 ? carry : now;
    promise.wait = clock;
    // A wait of zero or less is due at once, yet IsDue holds it back until the frame count has
    // moved on.
    promise.due = seconds > 0.0f ? base + seconds : now;
    promise.suspendedFrame = promise.scheduler ? promise.scheduler->GetTime().frameCount : 0;
    promise.carryGameTime = promise.carryRealTime = -1.0;
}

void FrameAwaiter::await_suspend(RoutineHandle handle) const noexcept {
    auto& promise = handle.promise();
    promise.wait = kind;
    promise.suspendedFrame = promise.scheduler ? promise.scheduler->GetTime().frameCount : 0;
    promise.carryGameTime = promise.carryRealTime = -1.0;
}

std::coroutine_handle<> Routine::await_suspend(RoutineHandle waiting) {
    RoutineHandle child = Release();
    RoutineScheduler* scheduler = waiting.promise().scheduler;
    if (!scheduler) {
        // Not run by a scheduler (a routine driven by hand): run the child to its end here.
        child.resume();
        child.destroy();
        return waiting;
    }
    // The handle returned here is resumed next, so the child starts without going back through
    // Drive, which destroys it when it ends.
    return scheduler->PushChild(waiting, child);
}

// ---- scheduler ----

RoutineScheduler::RoutineScheduler(const Time& time, int capacity) : time_(time) {
    entries_.reserve(static_cast<std::size_t>(capacity));
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : entries_)
        if (entry.handle) DestroyChain(entry.handle);
}

RoutineId RoutineScheduler::Start(const void* owner, std::string_view name, Routine routine, Phase phase) {
    RoutineHandle handle = routine.Release();
    if (!handle) return 0;
    if (name.size() >= kNameLength) {
        Log::Warning("routine name \"" + std::string(name) + "\" is longer than " +
                     std::to_string(kNameLength - 1) + " characters; it is cut");
        name = name.substr(0, kNameLength - 1);
    }
    if (entries_.size() == entries_.capacity())
        Log::Warning("routine table is full (" + std::to_string(entries_.size()) + "); it grows");
    auto& promise = handle.promise();
    // Set before the first resume, because the awaiters read the clock and the frame count through
    // it.
    promise.scheduler = this;
    promise.suspendedFrame = time_.frameCount;

    Entry entry;
    entry.handle = handle;
    entry.owner = owner;
    if (!name.empty()) std::memcpy(entry.name, name.data(), name.size());
    entry.id = nextId_++;
    // 0 means not running, so the counter skips it when it wraps.
    if (nextId_ == 0) nextId_ = 1;
    entry.phase = phase;
    entries_.push_back(entry);
    const RoutineId id = entry.id;
    Drive(entries_.size() - 1);
    return IsRunning(id) ? id : 0;
}

std::coroutine_handle<> RoutineScheduler::PushChild(RoutineHandle waiting, RoutineHandle child) {
    auto& promise = child.promise();
    promise.scheduler = this;
    promise.parent = waiting;
    promise.suspendedFrame = time_.frameCount;
    waiting.promise().wait = RoutineWait::Child;
    waiting.promise().child = child;
    // The entry now follows the child: RunPhase looks at the child's wait and leaves the caller
    // alone until Drive returns to it.
    if (depth_ > 0) entries_[driveStack_[depth_ - 1]].handle = child;
    return child;
}

// Resumes the entry's innermost routine until it waits or the whole chain ends. If A awaits B and
// B ends without waiting, the loop destroys B, makes A the entry's handle again and resumes A in
// the same call.
void RoutineScheduler::Drive(std::size_t index) {
    if (depth_ == kMaxDepth) {
        Log::Error("routines start each other more than " + std::to_string(kMaxDepth) +
                   " deep; the innermost waits for the next frame");
        return;
    }
    driveStack_[depth_++] = index;
    while (true) {
        RoutineHandle handle = entries_[index].handle;
        handle.promise().wait = RoutineWait::None;
        handle.resume();
        Entry& entry = entries_[index];  // re-read: the table may have grown meanwhile
        if (entry.stopRequested) {
            DestroyChain(entry.handle);
            entry.handle = {};
            entry.finished = true;
            needsCompact_ = true;
            break;
        }
        if (!entry.handle.done()) break;
        // Read before destroy(), since the promise lies in the frame that is freed.
        RoutineHandle parent = entry.handle.promise().parent;
        entry.handle.destroy();
        if (!parent) {
            entry.handle = {};
            entry.finished = true;
            needsCompact_ = true;
            break;
        }
        // A sub-routine ended: its caller goes on at once.
        parent.promise().child = {};
        entry.handle = parent;
    }
    --depth_;
}

// True also for an entry further down the stack: it is still inside resume() while a routine it
// started runs, so its frame must not be destroyed.
bool RoutineScheduler::IsRunningChain(std::size_t index) const {
    for (int i = 0; i < depth_; ++i)
        if (driveStack_[i] == index) return true;
    return false;
}

bool RoutineScheduler::IsDue(const RoutinePromise& promise, bool endOfFrame) const {
    switch (promise.wait) {
        // Answered before the frame check, so a routine that begins this wait during a frame
        // resumes at the end of that same frame.
        case RoutineWait::EndOfFrame:
            return endOfFrame;
        case RoutineWait::Child:
        case RoutineWait::None:
            return false;
        default:
            break;
    }
    // A routine suspended in frame 7 is due in frame 8 at the earliest, even if its due time has
    // long passed.
    if (endOfFrame || time_.frameCount <= promise.suspendedFrame) return false;
    switch (promise.wait) {
        case RoutineWait::GameTime:
            return time_.time + kDueTolerance >= promise.due;
        case RoutineWait::RealTime:
            return time_.unscaledTime + kDueTolerance >= promise.due;
        case RoutineWait::NextFrame:
            return true;
        case RoutineWait::Until:
            return promise.untilCall(promise.untilObject);
        default:
            return false;
    }
}

void RoutineScheduler::RunPhase(Phase phase, bool endOfFrame) {
    // Routines started during this pass were already run up to their first wait; they are
    // behind `count` and wait for the next pass.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = entries_[i];
        if (entry.finished || entry.stopRequested || entry.phase != phase || !entry.handle) continue;
        auto& promise = entry.handle.promise();
        if (!IsDue(promise, endOfFrame)) continue;
        // Set before Drive, which clears the wait kind; only the clock that was waited on gets a
        // carry.
        promise.carryGameTime = promise.wait == RoutineWait::GameTime ? promise.due : -1.0;
        promise.carryRealTime = promise.wait == RoutineWait::RealTime ? promise.due : -1.0;
        Drive(i);
    }
    if (depth_ == 0 && needsCompact_) Compact();
}

void RoutineScheduler::RequestStop(std::size_t index) {
    Entry& entry = entries_[index];
    if (entry.finished || entry.stopRequested) return;
    needsCompact_ = true;
    if (depth_ > 0 && IsRunningChain(index)) {
        // It is executing right now (it stopped itself, or something it called did):
        // it is torn down as soon as it reaches its next wait.
        entry.stopRequested = true;
        return;
    }
    DestroyChain(entry.handle);
    entry.handle = {};
    entry.finished = true;
}

// Goes from the innermost outwards, so a sub-routine's locals are gone before those of the caller
// they may refer to.
void RoutineScheduler::DestroyChain(RoutineHandle innermost) {
    while (innermost) {
        RoutineHandle parent = innermost.promise().parent;
        innermost.destroy();
        innermost = parent;
    }
}

void RoutineScheduler::Compact() {
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.finished; }),
        entries_.end());
    needsCompact_ = false;
}

// Erasing comes after the loop, as it would shift the indexes still to be visited. An empty name
// matches the owner's unnamed entries, delayed calls included, since Invoke gives them no name.
void RoutineScheduler::Stop(const void* owner, std::string_view name) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].owner == owner && name == entries_[i].name) RequestStop(i);
    if (depth_ == 0 && needsCompact_) Compact();
}

void RoutineScheduler::Stop(RoutineId id) {
    // Start returns 0 for a routine that has already ended, so its result can be passed here
    // without a check.
    if (id == 0) return;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].id == id) RequestStop(i);
    if (depth_ == 0 && needsCompact_) Compact();
}

void RoutineScheduler::StopAll(const void* owner) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].owner == owner) RequestStop(i);
    if (depth_ == 0 && needsCompact_) Compact();
}

void RoutineScheduler::StopAll(const void* owner, Phase phase) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].owner == owner && entries_[i].phase == phase) RequestStop(i);
    if (depth_ == 0 && needsCompact_) Compact();
}

bool RoutineScheduler::IsRunning(const void* owner, std::string_view name) const {
    for (const auto& e : entries_)
        if (!e.finished && !e.stopRequested && e.owner == owner && name == e.name) return true;
    return false;
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    for (const auto& e : entries_)
        if (!e.finished && !e.stopRequested && e.id == id) return true;
    return false;
}

// Entries asked to stop count as gone, though their frames live until Drive gets control back.
int RoutineScheduler::Count() const {
    int count = 0;
    for (const auto& e : entries_)
        count += (!e.finished && !e.stopRequested) ? 1 : 0;
    return count;
}

}  // namespace rt
