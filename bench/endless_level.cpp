// Levels past the catalogue: making one level (its wheel, its rests and its layout) on one core,
// the word indexes the worker builds for each block, and the generator's setup over them.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/blocklist.h"
#include "content/endless/endless_generator.h"
#include "content/endless/endless_levels.h"
#include "content/level_map_manager.h"
#include "content/levelgen/word_pool.h"
#include "content/word_set.h"
#include "engine/engine_context.h"
#include "engine/resources.h"

namespace {

struct Shipped {
  content::EndlessSetup setup;
  std::string answerText, listText;
  std::unique_ptr<levelgen::WordPool> pool;
  std::unique_ptr<levelgen::BonusIndex> bonus;
  content::WordSet words;
};

const Shipped& shipped() {
  static const Shipped* data = [] {
    auto* s = new Shipped;
    auto& resources = engine::current().resources;
    resources.setRoots({CW_GENERATED_ASSETS, CW_SOURCE_ASSETS});
    LevelMapManager catalogue;
    if (catalogue.LoadLevelMap()) s->setup = content::endlessSetupOf(catalogue.lstLevelAll);
    s->listText = resources.readText("ospd").value_or("");
    s->answerText = resources.readText("answer_words").value_or("");
    s->words.insertLines(s->listText);
    s->pool = std::make_unique<levelgen::WordPool>(content::parseAnswerWords(s->answerText),
                                                   content::Blocklist(), 35);
    s->bonus = std::make_unique<levelgen::BonusIndex>(s->listText);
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

// The indexes a block is made from, built from the word lists' texts (the worker builds them
// for each block and lets them go after it).
void BM_EndlessWordIndexes(benchmark::State& state) {
  const Shipped& s = shipped();
  for (auto _ : state) {
    content::WordSet words;
    words.insertLines(s.listText);
    levelgen::WordPool pool(content::parseAnswerWords(s.answerText), content::Blocklist(), 35);
    levelgen::BonusIndex bonus(s.listText);
    benchmark::DoNotOptimize(bonus.empty() || words.empty() || pool.size() == 0);
  }
}
BENCHMARK(BM_EndlessWordIndexes)->Unit(benchmark::kMillisecond)->Iterations(5);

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
