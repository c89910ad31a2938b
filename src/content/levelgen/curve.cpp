#include "content/levelgen/curve.h"

#include <algorithm>

namespace levelgen {
namespace {

constexpr int kBonusFrom = 9;  // the board accepts bonus words from this level on

// The wheel size a member's main part uses, by level number.
int mainLetters(int level) {
  if (level < 25) return 4;
  if (level < 125) return 5;
  if (level < 450) return 6;
  return 7;
}

// Answers wanted for a wheel size: a member's openers take the low end, its main part ramps
// from lo to hi.
struct Range {
  int lo, hi;
};
Range answerRange(int letters, int level, bool opener) {
  switch (letters) {
    case 3:
      return {2, 2};
    case 4:
      return opener ? Range{3, 3} : Range{3, 4};
    case 5:
      return opener ? Range{5, 5} : level < 50 ? Range{4, 6} : Range{5, 7};
    case 6:
      return opener ? Range{level < 500 ? 6 : 7, level < 500 ? 6 : 7} : Range{6, 8};
    default:
      return level < 1500 ? Range{7, 10} : Range{8, 11};
  }
}

// Share of a member that opens with the smaller wheel.
double openerShare(int level) { return level < 1500 ? 0.25 : 0.2; }

Shape shapeOf(int letters, int target, int lo, int level) {
  Shape s;
  s.letters = letters;
  s.target = target;
  s.lo = lo;
  s.tierCap = level <= 1000 ? 20 : 35;
  s.wheelTier = level <= 2500 ? 20 : 35;
  s.maxCols = s.maxRows = gridCap(letters);
  s.needsBonus = level >= kBonusFrom;
  return s;
}

}  // namespace

int gridCap(int letters) { return std::clamp(letters + 1, 3, 8); }

std::vector<Shape> memberShapes(int first, int size) {
  std::vector<Shape> out;
  const int openers =
      first == 1 ? 0 : std::max(1, static_cast<int>(openerShare(first) * size + 0.5));
  for (int i = 0, level = first; i < size; ++i, ++level) {
    if (level == 1) continue;  // the tutorial
    if (level <= 4) {
      out.push_back(shapeOf(3, 2, 2, level));  // the first wheels after the tutorial
      continue;
    }
    const int main = mainLetters(level);
    const bool opener = i < openers;
    // A 4-letter member opens lighter by its answer count instead.
    const int letters = opener ? std::max(4, main - 1) : main;
    const Range r = answerRange(letters, level, opener);
    // The ramp climbs over the member's main part, from its first level to its last.
    const int span = size - openers, at = opener ? 0 : i - openers;
    const int target = r.lo + (r.hi - r.lo + 1) * at / std::max(1, span);
    out.push_back(shapeOf(letters, std::min(target, r.hi), std::min(3, r.lo), level));
  }
  return out;
}

std::vector<Shape> campaignShapes(const std::vector<std::vector<int>>& members) {
  std::vector<Shape> out;
  int level = 1;
  for (const auto& group : members) {
    for (int size : group) {
      const std::vector<Shape> member = memberShapes(level, size);
      out.insert(out.end(), member.begin(), member.end());
      level += size;
    }
  }
  return out;
}

Shape dailyShape(int day) {
  // Shaped like a late campaign level (words of any tier), on the wheel of a common word.
  Shape s = shapeOf(day % 2 ? 7 : 6, day % 2 ? 8 : 7, 6, 10000);
  s.wheelTier = 20;
  return s;
}

}  // namespace levelgen
