// What one frame of endless play costs the game at wave 1, 5 and 10: the bot plays whole runs
// through the real screens on a fresh save (headless), each run starting at the wave measured
// (its rules: car levels, pacing, traffic both ways from wave 3; and its number of cars), and
// every frame of play at that wave is timed (the game's update only: headless frames draw
// nothing) and its heap allocations counted. Against the 16.7 ms of a 60 Hz frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bot/Bot.h"
#include "flow/Game.h"
#include "flow/KZConst.h"
#include "flow/KZGameManager.h"
#include "flow/KZPlayManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/driver/Driver.h"
#include "platform/driver/FrameMeter.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/storage/ObscuredPreferenceStore.h"
#include "support/AllocationCounter.h"
#include "traffic/KZTDCarContainer.h"
#include "traffic/KZTDCarInfinityController.h"

namespace {

constexpr int64_t kPlayWaveBenchFrames = 3000;  // frames of play measured at each wave
constexpr int kPlayWaveBenchMaxRuns = 200;
// The first seconds of each run's play (the wave banner, the first cars coming in) are left out.
constexpr double kPlayWaveBenchWarmUpSeconds = 2.0;

void BM_PlayFrameAtWave(benchmark::State& state) {
    const int wave = static_cast<int>(state.range(0));
    std::string root = (std::filesystem::temp_directory_path() / "rt-bench-wave-XXXXXX").string();
    if (mkdtemp(root.data()) == nullptr) {
        state.SkipWithError("cannot make a temporary directory");
        return;
    }
    if (!rt::Settings::Current().Has(rt::ObscuredPreferenceStore::KeySetting))
        rt::Settings::Current().LoadFile(std::string(RT_SOURCE_ASSETS) + "/settings.json");
    rt::Log::SetMinimumLevel(rt::LogLevel::Warning);
    rt::Random::Seed(1);
    KZConst::ResetCache();
    GameOptions options;
    options.dataDir = root + "/data";
    options.cloudDir = root + "/cloud";
    options.picturesDir = root + "/pictures";
    options.notificationBus = "none";
    rt::FrameMeter meter;
    int64_t allocations = 0;
    int runs = 0;
    {
        Game game(std::make_unique<rt::HeadlessBackend>(), options);
        rt::Driver driver(game.GetEngine());
        game.AddDriverCommands(driver);
        rt::test::AllocationCounter counter;
        double playSince = -1.0;
        // The bot steps play one or a few frames at a time with `frames`: this one starts each
        // run at the wave measured and times the frames played at it.
        driver.AddCommand("frames", [&](const std::vector<std::string>& args, nlohmann::ordered_json&) {
            const long long frames = args.empty() ? 1 : std::stoll(args[0]);
            for (long long i = 0; i < frames; ++i) {
                KZGameManager* manager = KZGameManager::Instance();
                KZPlayManager* play = KZPlayManager::Instance();
                if (manager != nullptr && play != nullptr &&
                    manager->currGameState == KZGameState::PlayBegin && play->wave < wave) {
                    // The wave and the cars it has by then: 2 more each wave, 2 more at wave 3.
                    play->wave = wave;
                    if (KZTDCarContainer* cars = KZTDCarContainer::Instance())
                        cars->infinityController->waveCarCount =
                            KZTDCarInfinityController::MinWaveCarCount +
                            KZTDCarInfinityController::WaveCarCountIncrease *
                                (wave - 1 +
                                 (wave > KZTDCarInfinityController::MoveAllDirectionStartWave ? 1 : 0));
                }
                counter.Start();
                const auto start = std::chrono::steady_clock::now();
                driver.StepFrames(1);
                const std::chrono::duration<double, std::milli> took =
                    std::chrono::steady_clock::now() - start;
                counter.Stop();
                // A frame of play is one that ends in play, as the bot's report counts them: the
                // frame of the hit (which saves and reports the run) is not one.
                manager = KZGameManager::Instance();
                play = KZPlayManager::Instance();
                const bool playing = manager != nullptr && manager->currGameState == KZGameState::Play;
                const double time = game.GetEngine().GetTime().unscaledTime;
                if (!playing) playSince = -1.0;
                if (playing && playSince < 0.0) playSince = time;
                const bool measured = playing && play != nullptr && play->wave == wave &&
                                      time - playSince >= kPlayWaveBenchWarmUpSeconds;
                if (measured) {
                    meter.Record(took.count());
                    allocations += counter.Count();
                }
            }
            return std::string();
        });
        for (auto _ : state) {
            while (meter.Frames() < kPlayWaveBenchFrames && runs < kPlayWaveBenchMaxRuns) {
                BotOptions bot;
                bot.runs = 1;
                bot.seed = static_cast<uint64_t>(runs + 1);
                Bot player(driver, game.GetEngine(), bot);
                std::string error;
                if (!player.Run(error)) {
                    state.SkipWithError(("the bot stopped: " + error).c_str());
                    break;
                }
                ++runs;
            }
        }
    }
    std::error_code error;
    std::filesystem::remove_all(root, error);
    state.counters["p50_ms"] = meter.PercentileMs(50.0);
    state.counters["p99_ms"] = meter.PercentileMs(99.0);
    state.counters["frames"] = static_cast<double>(meter.Frames());
    state.counters["runs"] = runs;
    state.counters["allocationsPerFrame"] =
        meter.Frames() > 0 ? static_cast<double>(allocations) / static_cast<double>(meter.Frames()) : 0.0;
}
BENCHMARK(BM_PlayFrameAtWave)->Arg(1)->Arg(5)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
