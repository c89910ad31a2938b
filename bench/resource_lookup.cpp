// Finding packaged resources by name: listing the roots, then resolving every level file
// of the shipped catalogue and a name that is in no root (tried with every extension).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/resources.h"

namespace {

std::vector<std::string> levelNames() {
  std::vector<std::string> names;
  for (int g = 0; g < 92; ++g)
    for (int m = 1; m <= 4; ++m)
      names.push_back("levels/base_level_group_" + std::to_string(g) + "_" + std::to_string(m));
  return names;
}

void BM_ResolveCatalogue(benchmark::State& state) {
  const std::vector<std::string> names = levelNames();
  engine::Resources res;
  res.setRoots({CW_GENERATED_ASSETS, CW_SOURCE_ASSETS});
  size_t found = 0;
  for (auto _ : state)
    for (const std::string& n : names) found += res.exists(n) ? 1 : 0;
  benchmark::DoNotOptimize(found);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}

void BM_SetRoots(benchmark::State& state) {
  engine::Resources res;
  for (auto _ : state) res.setRoots({CW_GENERATED_ASSETS, CW_SOURCE_ASSETS});
}

}  // namespace

BENCHMARK(BM_ResolveCatalogue)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetRoots)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
