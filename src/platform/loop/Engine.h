#pragma once
// The frame loop. One engine lives at a time (Current()); it owns the scene root, the clocks,
// the routines and the tweens. Each frame, in this order:
//   poll input -> time -> fixed steps -> UI pointer dispatch -> updates -> routines ->
//   tweens, then delayed calls -> late updates -> render 3D then UI -> end-of-frame routines ->
//   present -> pace.
#include <memory>
#include <vector>

#include "platform/loop/Application.h"
#include "platform/loop/Backend.h"
#include "platform/loop/Time.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/Node.h"
#include "platform/tween/TweenEngine.h"

namespace rt {

class Behaviour;

class Engine {
public:
    explicit Engine(std::unique_ptr<Backend> backend);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current() { return current_; }

    // One frame.
    void Step();
    // Frames until Quit() is asked for.
    void Run();
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    Node& Root() { return *root_; }
    Time& GetTime() { return time_; }
    RoutineScheduler& Routines() { return routines_; }
    TweenEngine& Tweens() { return tweens_; }
    Backend& GetBackend() { return *backend_; }
    // Pause and quit notifications from the window, and the keep-screen-awake switch.
    Application& GetApplication() { return application_; }

    // Modules are called in the order they were added; the engine does not own them.
    void AddModule(EngineModule* module);
    void RemoveModule(EngineModule* module);

    void RegisterBehaviour(Behaviour* behaviour);
    void UnregisterBehaviour(Behaviour* behaviour);
    void OnNodeDestroyed(Node* node);

    // Fixed steps a single frame may run at most; the rest of a long frame is dropped.
    static constexpr int kMaxFixedStepsPerFrame = 8;
    static constexpr int kSmoothFrames = 10;

private:
    void AdvanceTime();
    void RunFixedSteps();
    template <class Call>
    void ForEachBehaviour(Call call);
    void CompactBehaviours();

    static inline Engine* current_ = nullptr;

    std::unique_ptr<Backend> backend_;
    Time time_;
    RoutineScheduler routines_;
    TweenEngine tweens_;
    Application application_;
    std::unique_ptr<Node> root_;
    std::vector<EngineModule*> modules_;
    std::vector<Behaviour*> behaviours_;
    bool behavioursDirty_ = false;
    int iterating_ = 0;
    bool quitRequested_ = false;
    float recentDeltas_[kSmoothFrames] = {};
    int recentCount_ = 0;
};

}  // namespace rt
