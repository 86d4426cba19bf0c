/*
 * Connects a behaviour to the current engine, which holds its routines, delayed calls and tweens
 * under the behaviour's own address as owner. Changes to the enabled flag and to the node's active
 * state both go through Transition, which calls OnEnable or OnDisable only when the combined state
 * flips. With no current engine, the routine calls do nothing.
 */
#include "platform/scene/Behaviour.h"

#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Node.h"

namespace rt {

Behaviour::Behaviour() = default;

// The address is the owner key, so everything filed under it must go before the object does.
// OnDisable is not called here.
Behaviour::~Behaviour() {
    if (Engine* engine = Engine::Current()) {
        engine->Routines().StopAll(this);
        engine->Tweens().CancelOwner(this);
        if (registered_) engine->UnregisterBehaviour(this);
    }
}

void Behaviour::OnAttached() {
    if (Engine* engine = Engine::Current()) {
        engine->RegisterBehaviour(this);
        registered_ = true;
    }
    if (IsActiveAndEnabled()) OnEnable();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Sampled before the flag changes; on an inactive node both samples are false, so no callback
    // runs.
    const bool was = IsActiveAndEnabled();
    enabled_ = enabled;
    Transition(was);
}

void Behaviour::OnHierarchyActiveChanged(bool active) {
    if (!enabled_) return;
    // The node's flag has already changed: before, the behaviour was active exactly when it is not now.
    Transition(!active);
    // Ends only the Routine phase, so calls made with Invoke stay pending.
    if (!active) StopAllRoutines();
}

void Behaviour::Transition(bool wasActive) {
    const bool now = IsActiveAndEnabled();
    if (now == wasActive) return;
    if (now)
        OnEnable();
    else
        OnDisable();
}

RoutineScheduler* Behaviour::Scheduler() {
    Engine* engine = Engine::Current();
    return engine ? &engine->Routines() : nullptr;
}

RoutineId Behaviour::StartRoutine(std::string_view name, Routine routine) {
    RoutineScheduler* scheduler = Scheduler();
    if (!scheduler) return 0;
    // Only the node is checked, so a disabled behaviour on an active node can still start
    // routines.
    if (!GetNode() || !GetNode()->ActiveInHierarchy()) {
        Log::Warning("routine \"" + std::string(name) + "\" not started: \"" +
                     (GetNode() ? GetNode()->Path() : std::string("?")) + "\" is inactive");
        // The refused routine is destroyed without running any of its body, since it is created
        // suspended.
        return 0;
    }
    return scheduler->Start(this, name, std::move(routine));
}

void Behaviour::StopRoutine(std::string_view name) {
    if (auto* s = Scheduler()) s->Stop(this, name);
}

void Behaviour::StopRoutine(RoutineId id) {
    if (auto* s = Scheduler()) s->Stop(id);
}

void Behaviour::StopAllRoutines() {
    if (auto* s = Scheduler()) s->StopAll(this, RoutineScheduler::Phase::Routine);
}

bool Behaviour::IsRoutineRunning(std::string_view name) const {
    auto* s = Scheduler();
    return s && s->IsRunning(this, name);
}

void Behaviour::CancelInvoke(RoutineId id) {
    if (auto* s = Scheduler()) s->Stop(id);
}

const Time& Behaviour::GetTime() {
    static const Time none{};
    Engine* engine = Engine::Current();
    return engine ? engine->GetTime() : none;
}

}  // namespace rt
