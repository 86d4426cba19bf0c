// What the embedded game service costs the frame that calls it: posting a score and asking for
// a leaderboard only queue work for its thread; the SQLite work happens there.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "platform/core/LocalClock.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/loop/Engine.h"
#include "platform/services/EmbeddedGameService.h"

namespace {

class GameServiceBenchFolder {
public:
    GameServiceBenchFolder()
        : path(std::filesystem::temp_directory_path() / ("rt-gamesvc-bench-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
    }
    ~GameServiceBenchFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

// The main thread's share of one score report and the two loads that follow it (the game's load
// chain): the calls themselves, not their answers.
void BM_GameServiceReportAndLoadCallCost(benchmark::State& state) {
    GameServiceBenchFolder folder;
    rt::EmbeddedGameService service((folder.path / "cloud").string(), (folder.path / "data").string(),
                                    rt::LocalClock::System(), {"cubetrek.10times"});
    rt::Engine engine(std::make_unique<rt::HeadlessBackend>());
    engine.AddModule(&service);
    bool signedIn = false;
    service.Authenticate([&](bool ok, const std::string&) { signedIn = ok; });
    for (int frame = 0; frame < 5 && !signedIn; ++frame) {
        service.WaitUntilIdle();
        engine.Step();
    }
    if (!signedIn) state.SkipWithError("the service did not sign in");
    int64_t score = 0;
    for (auto _ : state) {
        service.ReportScore("cubetrek.score", ++score, nullptr);
        service.LoadScores(rt::GameServiceLeaderboard{"cubetrek.score", 1, rt::LeaderboardTimeScope::AllTime},
                           nullptr);
        service.LoadScores(rt::GameServiceLeaderboard{"cubetrek.score", 4, rt::LeaderboardTimeScope::Week},
                           nullptr);
        state.PauseTiming();
        service.WaitUntilIdle();
        state.ResumeTiming();
    }
    engine.RemoveModule(&service);
}
BENCHMARK(BM_GameServiceReportAndLoadCallCost)->Unit(benchmark::kMicrosecond);

}  // namespace
