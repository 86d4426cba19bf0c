// What the renderer costs for a frame of endless play on the machine's own GL (here, Mesa's
// software rasteriser on a hidden context): the whole frame (3D view, shadows, particles, the
// UI) drawn into an off-screen target of the game view's size and read back, at a phone's
// 540 x 960 and a full-HD 1080 x 1920. Each measured frame follows one game frame, so the cars
// and the cube move between them.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bot/Bot.h"
#include "flow/Game.h"
#include "flow/KZConst.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/driver/Driver.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/loop/Engine.h"
#include "platform/loop/Screen.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/sdl/SoftwareRasteriser.h"
#include "platform/storage/ObscuredPreferenceStore.h"
#include "support/ScopedView.h"

namespace {

constexpr int kRenderBenchFrames = 120;

double RenderBenchPercentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

void BM_RenderPlayFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    // The rasteriser's threads are fixed by the first GL context: as the game picks them for a
    // full-HD view (the larger of the two measured), for both sizes alike.
    rt::SoftwareRasteriser::LimitThreads(1080, 1920);
    std::string root = (std::filesystem::temp_directory_path() / "rt-bench-render-XXXXXX").string();
    if (mkdtemp(root.data()) == nullptr) {
        state.SkipWithError("cannot make a temporary directory");
        return;
    }
    if (!rt::Settings::Current().Has(rt::ObscuredPreferenceStore::KeySetting))
        rt::Settings::Current().LoadFile(std::string(RT_SOURCE_ASSETS) + "/settings.json");
    rt::Log::SetMinimumLevel(rt::LogLevel::Warning);
    rt::Random::Seed(1);
    std::vector<double> ms;
    std::string problem;
    int pictureWidth = 0, pictureHeight = 0;
    int inPlay = 0;  // of the frames drawn, those the game was in play for
    {
        GameOptions options;
        options.dataDir = root + "/data";
        options.cloudDir = root + "/cloud";
        options.picturesDir = root + "/pictures";
        options.notificationBus = "none";
        Game game(std::make_unique<rt::HeadlessBackend>(), options);
        // The engine starts from the default view; the game fits itself to this one as it boots.
        rt::test::ScopedView view(width, height, true);
        rt::Driver driver(game.GetEngine());
        game.AddDriverCommands(driver);
        {
            // One run first, so that the first run's tutorial card is behind us.
            BotOptions once;
            Bot bot(driver, game.GetEngine(), once);
            if (!bot.Run(problem)) problem = "the bot stopped: " + problem;
        }
        rt::Renderer* renderer = game.GetEngine().GetBackend().AcquireRenderer();
        if (renderer == nullptr) problem = "no GL: " + game.GetEngine().GetBackend().RendererProblem();
        rt::Image image;
        for (auto _ : state) {
            if (!problem.empty()) break;
            // Home again (past any full-screen ad or offer), then a run.
            for (int i = 0; i < 120; ++i) {
                const nlohmann::ordered_json now = driver.Answer("get state panels ads");
                const std::string game = now.value("state", "");
                if (game == "PlayBegin" || game == "Play") break;
                if (now["ads"].value("card", nlohmann::ordered_json()).is_object()) {
                    driver.Answer("ads complete");
                    driver.Answer("ads close");
                } else if (game == "Home" && !now["panels"].empty()) {
                    driver.Answer(now["panels"].back() == "Home Panel" ? "tap Infinity Btn" : "tap Back Btn");
                }
                driver.Answer("wait 0.5");
            }
            driver.Answer("wait 4");  // PlayBegin, then play with the first cars on the road
            renderer->CaptureFrame(game.GetEngine().Root(), rt::Screen::Current(), image, &problem);  // warm
            for (int i = 0; i < kRenderBenchFrames && problem.empty(); ++i) {
                driver.Answer("frames 1");
                if (driver.Answer("get state").value("state", "") == "Play") ++inPlay;
                const auto start = std::chrono::steady_clock::now();
                if (!renderer->CaptureFrame(game.GetEngine().Root(), rt::Screen::Current(), image, &problem))
                    break;
                const std::chrono::duration<double, std::milli> took =
                    std::chrono::steady_clock::now() - start;
                ms.push_back(took.count());
                pictureWidth = image.width;
                pictureHeight = image.height;
            }
        }
    }
    std::error_code error;
    std::filesystem::remove_all(root, error);
    if (!problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    state.counters["p50_ms"] = RenderBenchPercentile(ms, 0.50);
    state.counters["p99_ms"] = RenderBenchPercentile(ms, 0.99);
    state.counters["frames"] = static_cast<double>(ms.size());
    state.counters["inPlay"] = inPlay;
    state.counters["width"] = pictureWidth;
    state.counters["height"] = pictureHeight;
}
BENCHMARK(BM_RenderPlayFrame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
