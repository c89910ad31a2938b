#pragma once
// The shipped catalogue's end and word lists (from the build tree), loaded once per test
// program: the generator is only worth testing on the words it makes the game's levels from.
#include <memory>
#include <string>

#include "content/blocklist.h"
#include "content/endless/endless_generator.h"
#include "content/endless/endless_levels.h"
#include "content/level_map_manager.h"
#include "content/levelgen/word_pool.h"
#include "content/word_set.h"
#include "engine/engine_context.h"
#include "engine/resources.h"

namespace test {

struct ShippedWords {
  content::EndlessSetup setup;
  std::unique_ptr<levelgen::WordPool> pool;
  std::unique_ptr<levelgen::BonusIndex> bonus;
  content::WordSet words;

  static const ShippedWords& get() {
    static const ShippedWords* shipped = [] {
      auto* s = new ShippedWords;
      auto& resources = engine::current().resources;
      const auto saved = resources.roots();
      resources.setRoots({CW_GENERATED_ASSETS, CW_SOURCE_ASSETS});
      {
        LevelMapManager catalogue;
        if (catalogue.LoadLevelMap()) s->setup = content::endlessSetupOf(catalogue.lstLevelAll);
      }
      const std::string list = resources.readText("ospd").value_or("");
      s->words.insertLines(list);
      s->pool = std::make_unique<levelgen::WordPool>(
          content::parseAnswerWords(resources.readText("answer_words").value_or("")),
          content::Blocklist(), 35);
      s->bonus = std::make_unique<levelgen::BonusIndex>(list);
      s->setup.words = &s->words;
      resources.setRoots(saved);
      return s;
    }();
    return *shipped;
  }
};

}  // namespace test
