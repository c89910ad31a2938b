#pragma once
// The crossword layout search: start from a longest word, add crossing words by randomised
// greedy placement with a little backtracking, keep the best grid found, then add every
// preferred or fill word that still fits. A placement is
// legal only when it reads cleanly: crossings agree, no two words run along the same cells,
// no letter touches a new cell from the side, and the cells before and after a word stay empty.
#include <optional>
#include <string>
#include <vector>

#include "content/levelgen/rng.h"

namespace levelgen {

struct Placed {
  int word = 0;  // index into the request's words
  int x = 0, y = 0;
  bool vertical = false;
};

struct Layout {
  int cols = 0, rows = 0;
  std::vector<Placed> answers;  // in placement order, coordinates from 0
};

struct LayoutRequest {
  std::vector<std::string> words;  // candidates, longest first
  std::vector<double> weight;      // preference of each word (commonness, length, freshness)
  // Long common words: a grid holding more of them wins, and every one of them that still fits
  // the finished grid (inside the cap) is added to it.
  std::vector<char> preferred;
  // Further words added to the finished grid wherever they fit (long words of rarer tiers).
  std::vector<char> fill;
  int lo = 1;      // fewest answers worth keeping
  int target = 1;  // answers wanted
  int maxCols = 8, maxRows = 8;
  int budget = 400;  // search nodes per attempt
  int attempts = 6;
};

std::optional<Layout> findLayout(const LayoutRequest& request, Rng& rng);

// Legality of one placement on a grid already holding `placed` (exposed for the tests):
// the number of crossings, or -1 when the placement breaks a rule or the size cap.
int checkPlacement(const std::vector<std::string>& words, const std::vector<Placed>& placed,
                   const std::string& word, int x, int y, bool vertical, int maxCols, int maxRows);

}  // namespace levelgen
