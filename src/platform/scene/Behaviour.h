#pragma once
// A game object's logic: per-frame updates, routines and delayed calls.
//
// Life cycle: Start() once, on the first frame the behaviour is active and enabled, before its
// first Update(); OnEnable()/OnDisable() when it becomes (in)active; routines stop when the node
// is deactivated or the behaviour destroyed; delayed calls go on while it is inactive and end
// with it.
#include <string_view>

#include "platform/loop/Time.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

namespace rt {

class Engine;

class Behaviour : public Component {
public:
    Behaviour();
    ~Behaviour() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Asked of every behaviour several times a frame, so it stays inline.
    bool IsActiveAndEnabled() const { return enabled_ && GetNode() && GetNode()->ActiveInHierarchy(); }

    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}

    // Routines of this behaviour. Starting one on an inactive object does nothing (and says so).
    RoutineId StartRoutine(std::string_view name, Routine routine);
    RoutineId StartRoutine(Routine routine) { return StartRoutine({}, std::move(routine)); }
    void StopRoutine(std::string_view name);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;

    // Calls `call` after `seconds` of game time. Returns an id for CancelInvoke.
    template <class F>
    RoutineId Invoke(F call, float seconds) {
        RoutineScheduler* scheduler = Scheduler();
        return scheduler ? scheduler->Invoke(this, std::move(call), seconds) : 0;
    }
    void CancelInvoke(RoutineId id);

    static const Time& GetTime();

    // Engine bookkeeping.
    bool started_ = false;

protected:
    void OnAttached() override;
    void OnHierarchyActiveChanged(bool active) override;

private:
    static RoutineScheduler* Scheduler();
    void Transition(bool wasActive);

    bool enabled_ = true;
    bool registered_ = false;
};

}  // namespace rt
