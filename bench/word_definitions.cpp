// Cost of a word definition from the installed dictionary: the first lookup (which opens the
// files), a lookup of a fresh word through the base-form rules, and one answered by the cache.
#include "definitions/word_definitions.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

namespace {

// Inflected and plain words of the game's kind, more than the cache holds, so cycling through
// them reads the files every time; most go through base forms.
const std::array<std::string_view, 40> kWords = {
    "DOGS",  "RAN",   "LEAVES", "HOPED", "TALLER", "NOTE",  "TONES", "OPENS",  "WOKEN", "GEESE",
    "STONE", "LOVED", "EARTH",  "RIVER", "WALKS",  "NEWER", "ONSET", "ZZZ",    "WENT",  "MICE",
    "BOXES", "TRIED", "SAYING", "LIVES", "BIGGER", "OWE",   "WREN",  "ROWING", "TIDE",  "EDITS",
    "STARE", "RATES", "TEARS",  "ASTER", "LATER",  "ALERT", "ALTER", "SLATE",  "STEAL", "TALES"};
static_assert(kWords.size() > definitions::WordDefinitions::kCacheSize);

bool haveDictionary(benchmark::State& state) {
  if (definitions::WordDefinitions().available()) return true;
  state.SkipWithError("no dictionary installed");
  return false;
}

void BM_FirstLookup(benchmark::State& state) {
  if (!haveDictionary(state)) return;
  for (auto _ : state) {
    definitions::WordDefinitions dictionary;
    benchmark::DoNotOptimize(dictionary.lookup("DOGS"));
  }
}
BENCHMARK(BM_FirstLookup);

void BM_FreshWord(benchmark::State& state) {
  if (!haveDictionary(state)) return;
  definitions::WordDefinitions dictionary;
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(dictionary.lookup(kWords[i++ % kWords.size()]));
}
BENCHMARK(BM_FreshWord);

void BM_CachedWord(benchmark::State& state) {
  if (!haveDictionary(state)) return;
  definitions::WordDefinitions dictionary;
  for (auto _ : state) benchmark::DoNotOptimize(dictionary.lookup("LEAVES"));
}
BENCHMARK(BM_CachedWord);

}  // namespace

BENCHMARK_MAIN();
