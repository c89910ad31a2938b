// Levels past the catalogue: making one level (its wheel, its rests and its layout) on one core,
// and the one-off setup of the word indexes the generator walks.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/blocklist.h"
#include "content/endless/endless_generator.h"
#include "content/endless/endless_levels.h"
#include "content/level_map_manager.h"
#include "content/levelgen/word_pool.h"
#include "content/word_set.h"
#include "engine/resources.h"

namespace {

struct Shipped {
  content::EndlessSetup setup;
  std::unique_ptr<levelgen::WordPool> pool;
  std::unique_ptr<levelgen::BonusIndex> bonus;
  content::WordSet words;
};

const Shipped& shipped() {
  static const Shipped* data = [] {
    auto* s = new Shipped;
    auto& resources = engine::Resources::instance();
    resources.setRoots({CW_GENERATED_ASSETS, CW_SOURCE_ASSETS});
    LevelMapManager catalogue;
    if (catalogue.LoadLevelMap()) s->setup = content::endlessSetupOf(catalogue.lstLevelAll);
    const std::string list = resources.readText("ospd").value_or("");
    s->words.insertLines(list);
    s->pool = std::make_unique<levelgen::WordPool>(
        content::parseAnswerWords(resources.readText("answer_words").value_or("")),
        content::Blocklist(), 35);
    s->bonus = std::make_unique<levelgen::BonusIndex>(list);
    s->setup.words = &s->words;
    return s;
  }();
  return *data;
}

void BM_EndlessGeneratorSetup(benchmark::State& state) {
  const Shipped& s = shipped();
  for (auto _ : state) {
    content::EndlessGenerator generator(*s.pool, *s.bonus, s.setup);
    benchmark::DoNotOptimize(generator.wheelCount(7));
  }
}
BENCHMARK(BM_EndlessGeneratorSetup)->Unit(benchmark::kMillisecond)->Iterations(3);

// Levels in the order a player meets them, each new.
void BM_EndlessLevel(benchmark::State& state) {
  const Shipped& s = shipped();
  content::EndlessGenerator generator(*s.pool, *s.bonus, s.setup);
  int number = generator.firstLevel();
  for (auto _ : state) benchmark::DoNotOptimize(generator.level(number++));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EndlessLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
