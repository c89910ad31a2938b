// Start-up content loading: the whole shipped catalogue plus the word list, the way the game
// loads them, against merely reading the same files; and word lookups.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "content/game_dictionary.h"
#include "content/level_json.h"
#include "content/level_map_manager.h"
#include "content/level_validator.h"
#include "engine/engine_context.h"
#include "engine/resources.h"

namespace {

void useShippedContent() {
  engine::current().resources.setRoots({CW_GENERATED_ASSETS, CW_SOURCE_ASSETS});
}

// Every resource the start-up reads, by name.
std::vector<std::string> contentNames() {
  useShippedContent();
  LevelMapManager catalogue;
  // These three stay in the list even if the catalogue fails to load; the level files are then
  // left out.
  std::vector<std::string> names = {"bg_thumbnail", "level_map", "ospd"};
  if (!catalogue.LoadLevelMap()) return names;
  // Groups are numbered from 0 but members from 1, so the first file is asked for as (0, 1).
  for (size_t g = 0; g < catalogue.lstGroupLv.size(); ++g)
    for (size_t k = 0; k < catalogue.lstGroupLv[g].lstMember.size(); ++k)
      names.push_back(content::levelResourceName(static_cast<int>(g), static_cast<int>(k + 1)));
  return names;
}

void BM_PlainReadOfTheSameFiles(benchmark::State& state) {
  const auto names = contentNames();
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const auto& name : names) {
      auto text = engine::current().resources.readText(name);
      bytes += text ? text->size() : 0;
      benchmark::DoNotOptimize(text);
    }
  }
  state.counters["files"] = static_cast<double>(names.size());
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_PlainReadOfTheSameFiles)->Unit(benchmark::kMillisecond);

void BM_LoadCatalogueAndWordList(benchmark::State& state) {
  useShippedContent();
  for (auto _ : state) {
    // Made inside the loop so that no pass finds data from the last one; destroying both objects
    // is therefore part of the measured time.
    LevelMapManager catalogue;
    GameDictionary words;
    auto error = content::loadGameContent(catalogue, words);
    if (error) state.SkipWithError(error->c_str());
    benchmark::DoNotOptimize(catalogue.lstLevelAll);
  }
}
BENCHMARK(BM_LoadCatalogueAndWordList)->Unit(benchmark::kMillisecond);

// The same load with the tree's teardown left out of the time: the row above also frees the
// previous round's 7,000 levels on the main thread, which no start of the game does.
void BM_LoadCatalogueAndWordListWithoutTeardown(benchmark::State& state) {
  useShippedContent();
  for (auto _ : state) {
    auto catalogue = std::make_unique<LevelMapManager>();
    auto words = std::make_unique<GameDictionary>();
    auto error = content::loadGameContent(*catalogue, *words);
    if (error) state.SkipWithError(error->c_str());
    state.PauseTiming();
    catalogue.reset();
    words.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadCatalogueAndWordListWithoutTeardown)->Unit(benchmark::kMillisecond);

void BM_LoadCatalogueOnly(benchmark::State& state) {
  useShippedContent();
  for (auto _ : state) {
    LevelMapManager catalogue;
    if (!catalogue.LoadLevelMap()) state.SkipWithError(catalogue.lastError().c_str());
    benchmark::DoNotOptimize(catalogue.lstLevelAll);
  }
}
BENCHMARK(BM_LoadCatalogueOnly)->Unit(benchmark::kMillisecond);

void BM_LoadWordListOnly(benchmark::State& state) {
  useShippedContent();
  for (auto _ : state) {
    GameDictionary words;
    if (!words.OnEnable()) state.SkipWithError(words.lastError().c_str());
    benchmark::DoNotOptimize(words.words);
  }
}
BENCHMARK(BM_LoadWordListOnly)->Unit(benchmark::kMillisecond);

// The start-up check of every level alone, on levels already read.
void BM_CheckEveryLevel(benchmark::State& state) {
  useShippedContent();
  LevelMapManager catalogue;
  if (!catalogue.LoadLevelMap()) {
    state.SkipWithError(catalogue.lastError().c_str());
    return;
  }
  // One iteration is a pass over the whole catalogue, so the time reported is for all levels
  // together.
  for (auto _ : state)
    for (const auto& group : catalogue.lstLevelAll.lstGroup)
      for (const auto& member : group.lstMember)
        benchmark::DoNotOptimize(content::firstLevelFault(member.lstLevel));
}
BENCHMARK(BM_CheckEveryLevel)->Unit(benchmark::kMillisecond);

void BM_CheckWord(benchmark::State& state) {
  useShippedContent();
  GameDictionary words;
  if (!words.OnEnable()) {
    state.SkipWithError(words.lastError().c_str());
    return;
  }
  // Half real words, half near misses, as a player's traces are.
  const std::vector<std::string> probes = {"NEW",   "WE",   "GARDEN", "GRADEN",  "STONE",  "TONES",
                                           "SNOTE", "QZX",  "AT",     "RAINBOW", "RAINBO", "new",
                                           "EAST",  "SEAT", "ETAS",   "TASEE"};
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(words.CheckWord(probes[i], 2));
    // Steps through the 16 probes and wraps from 15 to 0. One iteration is one lookup, so the
    // result averages hits and misses.
    i = (i + 1) % probes.size();
  }
}
BENCHMARK(BM_CheckWord);

}  // namespace

BENCHMARK_MAIN();
