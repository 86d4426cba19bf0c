// The cost of the tweens in one frame of a busy scene.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/scene/Node.h"
#include "platform/tween/TweenEngine.h"
#include "support/AllocationCounter.h"

namespace {

constexpr int kLiveTweens = 10000;
constexpr float kFrameSeconds = 1.0f / 60.0f;

// 10,000 live tweens: a quarter each of value tweens with an update callback, colour tweens,
// ping-pong scales and restarting local moves, on 2,500 nodes, so none ends during the run.
// Reports the time of one frame's update and the heap allocations in that frame (expected 0).
void BM_TweenFrameUpdate10kLive(benchmark::State& state) {
    rt::TweenEngine tweens(kLiveTweens);
    std::vector<rt::Node> nodes(kLiveTweens / 4);
    std::vector<float> values(kLiveTweens / 4, 0.0f);
    glm::vec4 colourSum(0.0f);
    for (int i = 0; i < kLiveTweens; ++i) {
        rt::Node* node = &nodes[static_cast<std::size_t>(i / 4)];
        const float duration = 0.5f + 0.001f * static_cast<float>(i % 500);
        switch (i % 4) {
            case 0: {
                float* out = &values[static_cast<std::size_t>(i / 4)];
                tweens.Value(node, 0.0f, 1.0f, duration)
                    .SetEase(rt::Ease::OutElastic)
                    .SetLoopPingPong()
                    .OnUpdate([out](float v) { *out = v; });
                break;
            }
            case 1:
                tweens.Color(node, glm::vec4(1, 0, 0, 1), glm::vec4(0, 0, 1, 0), duration)
                    .SetLoopRestart()
                    .SetUnscaled()
                    .OnUpdate([&colourSum](const glm::vec4& c) { colourSum += c; });
                break;
            case 2:
                tweens.Scale(node, glm::vec3(1.1f), duration).SetEase(rt::Ease::InOutBack).SetLoopPingPong();
                break;
            default:
                tweens.MoveLocal(node, glm::vec3(0.0f, 1.0f, -1.0f), duration)
                    .SetEase(rt::Ease::OutQuad)
                    .SetDelay(0.1f)
                    .SetLoopRestart();
                break;
        }
    }
    tweens.Update(kFrameSeconds, kFrameSeconds);  // past the start of every tween but the delayed ones

    rt::test::AllocationCounter counter;
    int64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        counter.Start();
        tweens.Update(kFrameSeconds, kFrameSeconds);
        counter.Stop();
        allocations += counter.Count();
        ++frames;
    }
    benchmark::DoNotOptimize(values.data());
    benchmark::DoNotOptimize(colourSum);
    state.counters["liveTweens"] = static_cast<double>(tweens.LiveCount());
    state.counters["allocationsPerFrame"] =
        frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_TweenFrameUpdate10kLive)->Unit(benchmark::kMicrosecond);

// Churn: 1,000 short tweens start and 1,000 end in every frame, on a warmed-up pool.
void BM_TweenStartAndFinish1kPerFrame(benchmark::State& state) {
    rt::TweenEngine tweens(4096);
    int completions = 0;
    auto frame = [&] {
        for (int i = 0; i < 1000; ++i)
            tweens.Value(nullptr, 0.0f, 1.0f, 2.0f * kFrameSeconds).OnComplete([&completions] {
                ++completions;
            });
        tweens.Update(kFrameSeconds, kFrameSeconds);
    };
    for (int i = 0; i < 4; ++i)
        frame();  // warm-up
    rt::test::AllocationCounter counter;
    int64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        counter.Start();
        frame();
        counter.Stop();
        allocations += counter.Count();
        ++frames;
    }
    benchmark::DoNotOptimize(completions);
    state.counters["allocationsPerFrame"] =
        frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_TweenStartAndFinish1kPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
