// One settings-store write as the game makes it: an upsert of a changing integer, written
// through to a file store (WAL, synchronous NORMAL) in a scratch directory of the temp dir.
// Besides the mean per write that the library reports, "median_us" is the median of the
// writes timed one by one, which is the figure the store is held to (50 us at most).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace {

void BM_SettingsStoreSetInt(benchmark::State& state) {
    sv::Log::SetEcho(false);
    std::string dir = (std::filesystem::temp_directory_path() / "sv-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("cannot make a scratch directory");
        return;
    }
    {
        auto store = sv::SettingsStore::OpenFile(std::filesystem::path(dir) / sv::SettingsStore::kFileName);
        if (store->path().empty()) {
            state.SkipWithError("the store did not open on a file");
            return;
        }
        std::vector<double> micros;
        micros.reserve(1 << 20);
        int value = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            const bool ok = store->SetInt("CurrentCoinAmount", ++value);
            const auto end = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(ok);
            if (micros.size() < micros.capacity())
                micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
        if (store->GetInt("CurrentCoinAmount") != value)
            state.SkipWithError("the last write is not in the store");
        std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
        state.counters["median_us"] = micros.empty() ? 0.0 : micros[micros.size() / 2];
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_SettingsStoreSetInt)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
