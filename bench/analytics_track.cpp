// What tracking an event costs the frame that sends it: the main thread only copies the event
// into the event log's inbox; the worker writes the file (and the upload queue) on its own.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <system_error>

#include "sdk/analytics/event_log.h"

namespace {

struct BenchDir {
  std::filesystem::path path;
  BenchDir() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / ("cw-bench-analytics-" + std::to_string(rd()));
  }
  ~BenchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// An "END" summary as the game sends it, handed over on the main thread.
void BM_RecordLevelSummary(benchmark::State& state) {
  BenchDir dir;
  sdk::EventLogConfig config;
  config.folder = dir.path;
  sdk::EventLog log(config);
  int64_t level = 0;
  for (auto _ : state) {
    ++level;
    log.record("END", {{"level", level % 20},
                       {"time", int64_t{95}},
                       {"use_booster_hint", int64_t{1}},
                       {"use_booster_rocket", int64_t{0}},
                       {"use_booster_bullseye", int64_t{0}},
                       {"word_bonus", int64_t{3}},
                       {"use_money", int64_t{-100}},
                       {"reward_money", int64_t{20}},
                       {"level_show", level}});
  }
  log.sync();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecordLevelSummary);

}  // namespace

BENCHMARK_MAIN();
