// Cost of the preference store's two common operations: a write committed to disk at once, and
// a read served from the in-memory cache.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <system_error>

#include "engine/prefs_store.h"

namespace {

struct BenchDir {
  std::filesystem::path path;
  BenchDir() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / ("cw-bench-prefs-" + std::to_string(rd()));
  }
  ~BenchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

void BM_CommittedSetInt(benchmark::State& state) {
  BenchDir dir;
  engine::PrefsStore store;
  store.open(dir.path);
  int32_t value = 0;
  for (auto _ : state) store.setInt("Coin", ++value);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CommittedSetInt);

void BM_CachedGetInt(benchmark::State& state) {
  BenchDir dir;
  engine::PrefsStore store;
  store.open(dir.path);
  for (int i = 0; i < 200; ++i) store.setInt("Key" + std::to_string(i), i);
  store.setInt("LevelShow", 17);
  for (auto _ : state) benchmark::DoNotOptimize(store.getInt("LevelShow", 1));
}
BENCHMARK(BM_CachedGetInt);

}  // namespace

BENCHMARK_MAIN();
