/*
 * Turns answers into square indices and reads the shown flags against them to pick what boosters
 * reveal, what a found answer completes and where the butterfly sits. Each of these goes through
 * squaresOf, and nothing here changes the grid. HiddenSquares feeds both booster draws, and
 * HintSquare's search relies on its ascending order.
 */
#include "board/model/grid.h"

#include <algorithm>

namespace model {

// With 5 columns, x 2 and y 1 give 1 * 5 + 2 = 7. Without the check on x, x 5 in row 0 would pass
// for square 5, the start of row 1.
int Grid::square(int x, int y) const {
  if (x < 0 || y < 0 || x >= columns || y >= rows) return -1;
  return y * columns + x;
}

std::vector<int> Grid::squaresOf(const InfoWord& answer) const {
  std::vector<int> squares;
  const bool vertical = answer.IsVertical();
  for (int k = 0; k < static_cast<int>(answer.word.size()); ++k) {
    const int s = vertical ? square(answer.x, answer.y + k) : square(answer.x + k, answer.y);
    if (s >= 0) squares.push_back(s);
  }
  return squares;
}

// A square past the end of the flags reads as hidden.
bool Grid::isShown(int s) const {
  return s >= 0 && static_cast<size_t>(s) < shown.size() && shown[static_cast<size_t>(s)];
}

bool Grid::hasCoin(int s) const {
  return s >= 0 && static_cast<size_t>(s) < coins.size() && coins[static_cast<size_t>(s)];
}

std::vector<int> HiddenSquares(const Grid& grid) {
  // Marking by square counts a crossing of two answers once and yields the result already sorted.
  std::vector<bool> answerSquare(static_cast<size_t>(std::max(grid.columns * grid.rows, 0)));
  for (const InfoWord& a : grid.answers)
    for (int s : grid.squaresOf(a)) answerSquare[static_cast<size_t>(s)] = true;
  std::vector<int> hidden;
  for (size_t s = 0; s < answerSquare.size(); ++s)
    if (answerSquare[s] && !grid.isShown(static_cast<int>(s)))
      hidden.push_back(static_cast<int>(s));
  return hidden;
}

int HintSquare(const Grid& grid, const Draw& draw) {
  const std::vector<int> hidden = HiddenSquares(grid);
  if (hidden.empty()) return -1;
  const int squares = grid.columns * grid.rows;
  // Ends only when a draw lands on a hidden square, so `draw` must be able to reach every index
  // below `squares`.
  for (;;) {
    const int s = draw(squares);
    if (std::binary_search(hidden.begin(), hidden.end(), s)) return s;
  }
}

std::vector<int> RocketSquares(const Grid& grid, const Draw& draw, size_t count) {
  std::vector<int> candidates = HiddenSquares(grid);
  if (candidates.size() <= count) return candidates;
  std::vector<int> targets;
  for (size_t k = 0; k < count; ++k) {
    const int i = draw(static_cast<int>(candidates.size()));
    targets.push_back(candidates[static_cast<size_t>(i)]);
    // Taking the drawn square out prevents repeats: with 8 candidates and a count of 5, the draws
    // run over 8, 7, 6, 5 and 4.
    candidates.erase(candidates.begin() + i);
  }
  return targets;
}

std::vector<int> CompletedBy(const Grid& grid, int answer) {
  const std::vector<int> landing = grid.squaresOf(grid.answers[static_cast<size_t>(answer)]);
  std::vector<int> completed;
  for (size_t i = 0; i < grid.answers.size(); ++i) {
    const InfoWord& w = grid.answers[i];
    if (static_cast<int>(i) == answer || w.isCheck) continue;
    const std::vector<int> squares = grid.squaresOf(w);
    // An answer partly outside the grid has fewer squares than letters and so is not completed.
    bool shows = squares.size() == w.word.size();
    for (int s : squares)
      shows = shows &&
              (grid.isShown(s) || std::find(landing.begin(), landing.end(), s) != landing.end());
    if (shows) completed.push_back(static_cast<int>(i));
  }
  return completed;
}

int ButterflySquare(const Grid& grid) {
  for (const InfoWord& w : grid.answers) {
    if (w.isCheck) continue;
    for (int s : grid.squaresOf(w))
      if (!grid.isShown(s)) return s;
    return -1;
  }
  return -1;
}

}  // namespace model
