// The crossword's decisions on the model alone: what the boosters may reveal (a full grid leaves
// them nothing), which answers a found one completes, and where the daily butterfly rests.
//
// The grid (4 x 3, squares numbered row by row): SEAT across the top, EAT down from its E, TEA
// down from its T and TEA across the foot of EAT:
//   S E A T      0  1  2  3
//   . A . E      4  5  6  7
//   . T E A      8  9 10 11
#include "board/model/grid.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

InfoWord answer(int x, int y, const char* direct, const char* word, bool found = false) {
  InfoWord w;
  w.x = x;
  w.y = y;
  w.direct = direct;
  w.word = word;
  w.isCheck = found;
  return w;
}

model::Grid smallGrid() {
  model::Grid g;
  g.columns = 4;
  g.rows = 3;
  g.shown.assign(12, false);
  g.answers = {answer(0, 0, "H", "SEAT"), answer(1, 0, "V", "EAT"), answer(3, 0, "V", "TEA"),
               answer(1, 2, "H", "TEA")};
  return g;
}

void show(model::Grid& g, const InfoWord& w) {
  for (int s : g.squaresOf(w)) g.shown[static_cast<size_t>(s)] = true;
}

// Draws the numbers in order, each below its bound.
model::Draw sequence(std::vector<int> numbers) {
  auto next = std::make_shared<size_t>(0);
  return [numbers, next](int n) { return numbers[(*next)++ % numbers.size()] % n; };
}

TEST(Grid, HiddenSquaresAreTheAnswersSquaresNotShownInSquareOrder) {
  model::Grid g = smallGrid();
  EXPECT_EQ(model::HiddenSquares(g), (std::vector<int>{0, 1, 2, 3, 5, 7, 9, 10, 11}));
  show(g, g.answers[0]);
  EXPECT_EQ(model::HiddenSquares(g), (std::vector<int>{5, 7, 9, 10, 11}));
}

TEST(Grid, BoostersOnAFullGridRevealNothingAndDrawNothing) {
  model::Grid g = smallGrid();
  for (const InfoWord& w : g.answers) show(g, w);
  int draws = 0;
  const model::Draw counting = [&](int) { return ++draws, 0; };
  EXPECT_TRUE(model::HiddenSquares(g).empty());
  EXPECT_EQ(model::HintSquare(g, counting), -1);
  EXPECT_TRUE(model::RocketSquares(g, counting).empty());
  EXPECT_EQ(draws, 0);
}

TEST(Grid, TheHintDrawsOverTheWholeGridUntilItHitsAHiddenLetter) {
  model::Grid g = smallGrid();
  show(g, g.answers[0]);
  // 0 shows, 4 is no answer's square, 6 neither; 7 is hidden.
  EXPECT_EQ(model::HintSquare(g, sequence({0, 4, 6, 7})), 7);
}

TEST(Grid, TheRocketTakesFiveHiddenSquaresWithoutRepeatsOrAllWhenFewerAreLeft) {
  model::Grid g = smallGrid();
  const std::vector<int> five = model::RocketSquares(g, sequence({0, 0, 0, 0, 0}));
  EXPECT_EQ(five, (std::vector<int>{0, 1, 2, 3, 5}));
  show(g, g.answers[0]);
  show(g, g.answers[1]);
  EXPECT_EQ(model::RocketSquares(g, sequence({0})), (std::vector<int>{7, 10, 11}));
}

TEST(Grid, AFoundAnswerCompletesTheAnswersWhoseOtherLettersShowAlready) {
  model::Grid g = smallGrid();
  g.shown[5] = g.shown[9] = true;                              // EAT's A and T revealed by boosters
  EXPECT_EQ(model::CompletedBy(g, 0), (std::vector<int>{1}));  // SEAT brings EAT's E
  g.answers[1].isCheck = true;
  EXPECT_TRUE(model::CompletedBy(g, 0).empty());  // found before: not again
  EXPECT_TRUE(model::CompletedBy(smallGrid(), 0).empty());
}

TEST(Grid, TheButterflyRestsOnTheFirstHiddenLetterOfTheFirstOpenAnswer) {
  model::Grid g = smallGrid();
  EXPECT_EQ(model::ButterflySquare(g), 0);  // SEAT's S
  g.shown[0] = true;                        // a booster showed it
  EXPECT_EQ(model::ButterflySquare(g), 1);
  g.answers[0].isCheck = true;
  show(g, g.answers[0]);
  EXPECT_EQ(model::ButterflySquare(g), 5);  // on to EAT's A
  for (InfoWord& w : g.answers) w.isCheck = true;
  EXPECT_EQ(model::ButterflySquare(g), -1);
}

}  // namespace
