/*
 * Runs the game frame by frame: Step() takes the backend's measured time, sets the clocks from it,
 * then calls modules and behaviours phase by phase, so the later phases read clocks that are
 * already current. Behaviours may come and go while a phase is walking them. Additions land beyond
 * the range being walked, and removals leave a null entry that is swept once the outermost walk
 * ends.
 */
#include "platform/loop/Engine.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/loop/Screen.h"
#include "platform/routine/RoutineFramePool.h"
#include "platform/scene/Behaviour.h"

namespace rt {
namespace {
// Routine frames kept ready per size class, and behaviours expected, before play starts.
constexpr int kRoutineFramesReserved = 256;
constexpr std::size_t kBehavioursReserved = 4096;
}  // namespace

// time_ is declared before routines_ in the class, so it is already constructed when it is passed
// on here; keep that member order.
Engine::Engine(std::unique_ptr<Backend> backend) : backend_(std::move(backend)), routines_(time_) {
    if (current_) Log::Error("a second engine was made while one is live; the newest one is current");
    current_ = this;
    RoutineFramePool::Reserve(kRoutineFramesReserved);
    behaviours_.reserve(kBehavioursReserved);
    root_ = std::make_unique<Node>("Root");
    Input::Current() = Input();  // no finger or key carries over from an earlier engine
    Screen::Current() = Screen();
}

Engine::~Engine() {
    // The scene goes first, while Current() still answers, so behaviours can unregister.
    root_.reset();
    // An older engine destroyed after a newer one was made must not clear the newer one's pointer.
    if (current_ == this) current_ = nullptr;
}

void Engine::AddModule(EngineModule* module) {
    // A second add of the same module is ignored, so it is not called twice per phase.
    if (std::find(modules_.begin(), modules_.end(), module) == modules_.end()) modules_.push_back(module);
}

void Engine::RemoveModule(EngineModule* module) {
    modules_.erase(std::remove(modules_.begin(), modules_.end(), module), modules_.end());
}

void Engine::RegisterBehaviour(Behaviour* behaviour) {
    behaviours_.push_back(behaviour);
}

void Engine::UnregisterBehaviour(Behaviour* behaviour) {
    auto it = std::find(behaviours_.begin(), behaviours_.end(), behaviour);
    if (it == behaviours_.end()) return;
    // Erasing during a walk would shift later entries under the running index and shrink the list
    // below the count taken at the start.
    if (iterating_ > 0) {
        *it = nullptr;  // the running loop skips it; the slot goes after the loop
        behavioursDirty_ = true;
    } else {
        behaviours_.erase(it);
    }
}

void Engine::OnNodeDestroyed(Node* node) {
    tweens_.CancelOwner(node);
}

// iterating_ is a depth, not a flag, so a nested walk does not sweep entries from under the outer
// one. Entries are reached by index because a registration during a call may reallocate the
// vector.
template <class Call>
void Engine::ForEachBehaviour(Call call) {
    ++iterating_;
    // Behaviours added during the loop wait for the next frame.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = behaviours_[i];
        if (behaviour && behaviour->IsActiveAndEnabled()) call(*behaviour);
    }
    --iterating_;
    if (iterating_ == 0 && behavioursDirty_) CompactBehaviours();
}

void Engine::CompactBehaviours() {
    behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
    behavioursDirty_ = false;
}

void Engine::AdvanceTime() {
    // A hitch is cut before it reaches any clock: with the default maximum, a 2 s stall counts as
    // a third of a second. The time scale is applied afterwards, so at scale 2 deltaTime can still
    // reach two thirds.
    const double real = std::min(backend_->BeginFrame(), static_cast<double>(time_.maximumDeltaTime));
    time_.frameCount += 1;
    time_.unscaledDeltaTime = static_cast<float>(real);
    time_.deltaTime = static_cast<float>(real) * time_.timeScale;
    time_.unscaledTime += time_.unscaledDeltaTime;
    time_.time += time_.deltaTime;

    recentDeltas_[time_.frameCount % kSmoothFrames] = time_.deltaTime;
    recentCount_ = std::min(recentCount_ + 1, kSmoothFrames);
    float sum = 0.0f;
    for (int i = 0; i < recentCount_; ++i)
        sum += recentDeltas_[i];
    time_.smoothDeltaTime = sum / static_cast<float>(recentCount_);
}

// Catches the fixed clock up with game time in whole steps and carries the remainder over. With
// 0.02 s steps and 0.05 s of new game time, two steps run and 0.01 s waits for the next frame.
void Engine::RunFixedSteps() {
    const double step = time_.fixedDeltaTime;
    if (step <= 0.0) return;
    int steps = 0;
    // The small tolerance keeps rounding from pushing a step that is due right now into the next
    // frame.
    while (time_.fixedTime + step <= time_.time + 1e-7) {
        // At 0.02 s steps the limit covers 0.16 s: a frame of a third of a second has 16 steps
        // due, runs 8 and skips the others.
        if (steps == kMaxFixedStepsPerFrame) {
            time_.fixedTime = time_.time;  // drop the rest rather than fall further behind
            break;
        }
        time_.fixedTime += step;
        ++steps;
        for (EngineModule* module : modules_)
            module->OnFixedStep(*this, time_.fixedDeltaTime);
        ForEachBehaviour([](Behaviour& b) { b.FixedUpdate(); });
    }
}

void Engine::Step() {
    backend_->PollEvents(*this);
    AdvanceTime();
    RunFixedSteps();
    for (EngineModule* module : modules_)
        module->OnPointerDispatch(*this);
    ForEachBehaviour([](Behaviour& b) {
        if (!b.started_) {
            b.started_ = true;
            b.Start();
        }
        // Asked again because Start() may have switched the behaviour off.
        if (b.IsActiveAndEnabled()) b.Update();
    });
    routines_.RunRoutines();
    tweens_.Update(time_.deltaTime, time_.unscaledDeltaTime);
    routines_.RunDelayed();
    ForEachBehaviour([](Behaviour& b) {
        // A behaviour that appeared after the update pass has not had Start() yet, so its first
        // late update waits for the next frame.
        if (b.started_) b.LateUpdate();
    });
    for (EngineModule* module : modules_)
        module->OnLateUpdate(*this);
    backend_->Render(*this);
    routines_.RunEndOfFrame();
    backend_->Present(*this);
    backend_->Pace(*this);
}

void Engine::Run() {
    // The request is read only between frames, so a frame in which Quit() is called still runs to
    // its end.
    while (!quitRequested_)
        Step();
}

}  // namespace rt
