// The cost of one whole engine frame in a busy scene: 10,000 live tweens and 1,000 routines
// waiting, some of them waking every frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/headless/HeadlessBackend.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/Tween.h"
#include "support/AllocationCounter.h"

namespace {

constexpr int kTweens = 10000;
constexpr int kRoutines = 1000;

class Waiter : public rt::Behaviour {
public:
    int wakes = 0;
    // Every tenth routine wakes each frame; the rest sleep on long waits of both clocks.
    rt::Routine Sleep(int index) {
        while (true) {
            if (index % 10 == 0) {
                co_await rt::NextFrame();
            } else if (index % 2 == 0) {
                co_await rt::Wait(0.5f);
            } else {
                co_await rt::WaitRealtime(0.75f);
            }
            ++wakes;
        }
    }
};

void BM_EngineFrame10kTweens1kRoutines(benchmark::State& state) {
    rt::Engine engine(std::make_unique<rt::HeadlessBackend>());
    engine.Tweens().Reserve(kTweens);
    std::vector<rt::Node*> nodes;
    for (int i = 0; i < kTweens / 4; ++i)
        nodes.push_back(engine.Root().CreateChild("Tweened"));
    for (int i = 0; i < kTweens; ++i) {
        rt::Node* node = nodes[static_cast<size_t>(i / 4)];
        const float duration = 0.5f + 0.001f * static_cast<float>(i % 500);
        if (i % 2 == 0)
            rt::Tween::Scale(node, glm::vec3(1.2f), duration).SetEase(rt::Ease::InOutBack).SetLoopPingPong();
        else
            rt::Tween::Value(node, 0.0f, 1.0f, duration).SetLoopRestart().SetUnscaled();
    }
    auto* waiter = engine.Root().CreateChild("Waiter")->AddComponent<Waiter>();
    for (int i = 0; i < kRoutines; ++i)
        waiter->StartRoutine("Sleep", waiter->Sleep(i));
    for (int i = 0; i < 120; ++i)
        engine.Step();  // warm up: every pool at its working size

    rt::test::AllocationCounter counter;
    int64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        counter.Start();
        engine.Step();
        counter.Stop();
        allocations += counter.Count();
        ++frames;
    }
    state.counters["allocationsPerFrame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["liveTweens"] = kTweens;
    state.counters["waitingRoutines"] = engine.Routines().Count();
    benchmark::DoNotOptimize(waiter->wakes);
}
BENCHMARK(BM_EngineFrame10kTweens1kRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
