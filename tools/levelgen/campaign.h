#pragma once
// Planning and generating the campaign and the daily puzzles. The campaign is cut into
// difficulty bands (wheel size, answer commonness, answer count, grid cap); every band gets its
// own wheels and its own seed, so the bands are generated in parallel and the result does not
// depend on the number of threads.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "word_pool.h"

namespace levelgen {

struct GeneratedLevel {
  std::string wheel;  // letters in wheel order, upper case
  int cols = 0, rows = 0;
  std::vector<std::string> entries;  // "x,y,DIR,WORD"
  int tier = 0;                      // least common answer's tier
};

struct Band {
  int first = 0, last = 0;  // global level numbers, inclusive
  int letters = 0;          // wheel size
  int tierCap = 35;         // answers at most this uncommon
  int lo = 0, hi = 0;       // answers per level, ramping inside each member
  int maxCols = 0, maxRows = 0;
};

// The difficulty curve: level 1 is the tutorial, the bands cover 2..7000.
const std::vector<Band>& campaignBands();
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

// Generates everything; returns an error (e.g. the word supply cannot fill a band).
std::optional<std::string> generate(const WordPool& pool, const GeneratorOptions& options,
                                    Generated& out);

// Member sizes of the 78 groups: group 0 is 20 + 28 so levels 20 and 48 end members, the
// others hold 4 members of 12..30 levels, 7000 levels in all.
std::vector<std::vector<int>> planMembers(uint64_t seed);

// Turns one layout into a level: answer entries (coin words first), coin choice, wheel order.
struct LevelSpec {
  int globalNumber = 0;  // 0 for a daily level
  bool coins = true;
};

}  // namespace levelgen
