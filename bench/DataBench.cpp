// What one AddCoin costs the main thread on the real stores: the sealed balance, the date stamp
// in the save file and the cloud mirror, all on disk in a fresh data directory. The checkpoints
// (the fsyncs) run on the stores' background threads and are not waited for.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "data/KZDataManager.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/services/LocalCloudKeyValueStore.h"
#include "platform/services/NullGameService.h"

namespace {

double Percentile(std::vector<double>& sorted, double fraction) {
    const size_t index = static_cast<size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)];
}

void BM_AddCoin(benchmark::State& state) {
    // The stores go where temporary files go ($TMPDIR): point it at the disk to measure.
    std::string root = (std::filesystem::temp_directory_path() / "rt-bench-XXXXXX").string();
    if (mkdtemp(root.data()) == nullptr) {
        state.SkipWithError("cannot make a temporary directory");
        return;
    }
    if (!rt::Settings::Current().Has(rt::ObscuredPreferenceStore::KeySetting))
        rt::Settings::Current().LoadFile(std::string(RT_SOURCE_ASSETS) + "/settings.json");
    {
        rt::LocalCloudKeyValueStore cloud(root + "/cloud");
        cloud.Open();
        KZDataManager data(root + "/data", cloud, rt::NullGameService::Shared());
        data.Create();
        for (int i = 0; i < 20; ++i)
            data.AddCoin(1);  // warm: files made, statements ready

        std::vector<double> micros;
        micros.reserve(static_cast<size_t>(state.max_iterations));
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            data.AddCoin(1);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            state.SetIterationTime(took.count());
            micros.push_back(took.count() * 1e6);
        }
        std::sort(micros.begin(), micros.end());
        state.counters["p50_us"] = Percentile(micros, 0.50);
        state.counters["p99_us"] = Percentile(micros, 0.99);
        state.counters["max_us"] = micros.back();
    }
    std::error_code error;
    std::filesystem::remove_all(root, error);
}

BENCHMARK(BM_AddCoin)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
