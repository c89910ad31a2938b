#pragma once
// The difficulty curve: what each level of the campaign asks for (wheel size, answers wanted,
// how uncommon its words may be, grid cap). The wheel grows with the level number, and every
// member opens lighter (a smaller wheel) and then ramps its answer count up, so the difficulty
// breathes instead of climbing in a straight line.
#include <vector>

namespace levelgen {

struct Shape {
  int letters = 0;     // wheel size
  int lo = 1;          // fewest answers worth keeping
  int target = 1;      // answers wanted
  int tierCap = 20;    // answers at most this uncommon
  int wheelTier = 20;  // the wheel's full-length word at most this uncommon
  int maxCols = 0, maxRows = 0;
  bool needsBonus = false;  // the wheel must make a word that can only be a bonus word
};

// Grid caps per wheel size, what the board lays out comfortably.
int gridCap(int letters);

// Shapes of campaign levels 2..N (index 0 = level 2; level 1 is the tutorial), from the member
// sizes of every group in catalogue order.
std::vector<Shape> campaignShapes(const std::vector<std::vector<int>>& members);

// Shapes of one member of `size` levels whose first level is `first` (without the tutorial when
// it is level 1). Past the catalogue the same curve goes on in members of one size.
std::vector<Shape> memberShapes(int first, int size);

// The daily puzzle of day `day` (0 = 1 January): six and seven letters by turns.
Shape dailyShape(int day);

}  // namespace levelgen
