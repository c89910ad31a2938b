// A level file as the game reads it: parsed, then every level checked and laid out as answers.
#include <simdjson.h>

#include <cstdint>

#include "content/level_json.h"
#include "content/level_validator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static simdjson::dom::parser parser;
  const simdjson::padded_string text(reinterpret_cast<const char*>(data), size);
  std::vector<Level> levels;
  std::vector<std::string> keys;
  if (content::parseLevelFile("fuzz", text, parser, levels, &keys)) return 0;
  (void)content::firstLevelFault(levels);
  content::LevelRules playable;
  playable.wholeGrid = false;
  for (const Level& level : levels) {
    (void)content::checkLevel(level, {});
    // The game's quick check must never pass a level the full check faults.
    const bool accepted = !content::firstLevelFault({level});
    if (accepted && !content::checkLevel(level, playable).empty()) __builtin_trap();
    for (const auto& entry : level.e) (void)InfoWord::Parse(entry);
  }
  return 0;
}
