#pragma once
// The crossword as plain data: its squares by index (row by row, as the board lays them out),
// which of them show their letter, and the answers; with the decisions that read it: which
// squares a booster may reveal, which answers a found one completes, where the daily puzzle's
// butterfly rests. No views.
#include <cstddef>
#include <functional>
#include <vector>

#include "content/level_records.h"

namespace model {

struct Grid {
  int columns = 0, rows = 0;
  std::vector<bool> shown;        // per square: its letter shows (found or revealed)
  std::vector<bool> coins;        // per square: a coin word's coin lies on it, not paid yet
  std::vector<InfoWord> answers;  // isCheck: found

  // The square at column x, row y; -1 outside the grid.
  int square(int x, int y) const;
  // An answer's squares in letter order (squares outside the grid are left out).
  std::vector<int> squaresOf(const InfoWord& answer) const;
  bool isShown(int square) const;
  bool hasCoin(int square) const;
};

// A random number in [0, n), as the game's random source draws it.
using Draw = std::function<int(int n)>;

// Squares of answers whose letter is hidden, in square order: what a booster can reveal.
std::vector<int> HiddenSquares(const Grid& grid);
// The random hint's square: drawn over the whole grid until the draw hits a hidden answer
// square, so every hidden letter is equally likely; -1 (nothing drawn) when none is hidden.
int HintSquare(const Grid& grid, const Draw& draw);
// The rocket's squares: up to `count` hidden squares drawn without repeats; all of them when
// no more are hidden.
std::vector<int> RocketSquares(const Grid& grid, const Draw& draw, size_t count = 5);
// The unfound answers, other than `answer`, whose squares all show once `answer`'s do.
std::vector<int> CompletedBy(const Grid& grid, int answer);
// Where the daily puzzle's butterfly rests: the first hidden square of the first answer not yet
// found; -1 when that answer shows whole or every answer is found.
int ButterflySquare(const Grid& grid);

}  // namespace model
