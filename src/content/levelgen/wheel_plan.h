#pragma once
// Choosing the wheel of every level before any grid is laid out: in level order, each level
// takes the least used wheel of its size that suits its shape and was not used in the last
// `window` levels. The daily puzzles first take wheels of their own that the campaign never
// uses. Cheap and sequential, so the layouts after it can run in any order.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/levelgen/curve.h"
#include "content/levelgen/word_pool.h"

namespace levelgen {

struct PlannedLevel {
  Shape shape;
  std::string key;  // the wheel's sorted letters, lower case
};

struct WheelPlan {
  std::vector<PlannedLevel> campaign;  // levels 2..N
  std::vector<PlannedLevel> daily;
  // Levels whose wheel had to be found with a looser rule than their shape asked for.
  int fewerCandidates = 0, noBonusOnly = 0, rarerWheel = 0;
  int heavier = 0;  // small wheels whose long common words outnumber the answers wanted
};

std::optional<std::string> planWheels(const WordPool& pool, const BonusIndex& bonus,
                                      const std::vector<Shape>& campaign,
                                      const std::vector<Shape>& daily, uint64_t seed, int window,
                                      int threads, WheelPlan& out);

}  // namespace levelgen
