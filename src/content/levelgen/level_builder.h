#pragma once
// One level from its planned wheel: the answer candidates with their weights, the layout search,
// the coin words and the wheel order. Everything random comes from the task's own seed.
#include <cstdint>
#include <vector>

#include "content/levelgen/campaign.h"
#include "content/levelgen/wheel_plan.h"

namespace levelgen {

struct LevelTask {
  PlannedLevel plan;
  int globalNumber = 0;  // 0 for a daily puzzle
  uint64_t seed = 0;
  std::vector<int> banned;  // pool indices this level may not use, sorted
};

// `penalty`: per pool word, how much a word many wheels could take is held back.
GeneratedLevel makeLevel(const WordPool& pool, const LevelTask& task,
                         const std::vector<double>& penalty);

}  // namespace levelgen
