#pragma once
// Generating the campaign and the daily puzzles. The curve gives every level its shape, the
// wheel plan gives it its wheel, and then every level is laid out on its own, from a seed of its
// own, in small jobs (one member each) on as many threads as asked: the bytes never depend on
// the thread count. A last sequential pass keeps any answer word from crowding the campaign.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/levelgen/word_pool.h"

namespace levelgen {

struct GeneratedLevel {
  std::string wheel;  // letters in wheel order, upper case
  int cols = 0, rows = 0;
  std::vector<std::string> entries;  // "x,y,DIR,WORD"
  int tier = 0;                      // least common answer's tier
  std::vector<int> answers;          // pool indices of the answers
};

constexpr int kCampaignLevels = 7000;
constexpr int kDailyLevels = 366;

struct GeneratorOptions {
  uint64_t seed = 20240601;
  int threads = 1;
  int repeatWindow = 200;  // a wheel may return only after this many levels
  double maxAnswerShare = 0.02;
  bool verbose = true;
};

struct Generated {
  std::vector<std::vector<int>> memberSizes;  // per group, level counts of its members
  std::vector<GeneratedLevel> campaign;       // index 0 = level 1
  std::vector<GeneratedLevel> daily;          // day of a leap year, 1 January first
};

// Generates everything; returns an error (e.g. the word supply cannot fill a level).
std::optional<std::string> generate(const WordPool& pool, const BonusIndex& bonus,
                                    const GeneratorOptions& options, Generated& out);

// Member sizes of the 78 groups: group 0 is 20 + 28 so levels 20 and 48 end members, the
// others hold 4 members of 12..30 levels, 7000 levels in all.
std::vector<std::vector<int>> planMembers(uint64_t seed);

}  // namespace levelgen
