/*
 * Draws from the generator in the shared engine context and checks its bounds, spread and
 * repeatability. Each test seeds it before drawing in bulk, so the statistical limits meet the
 * same numbers on each run instead of failing now and then by chance.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>

#include "engine/engine_context.h"

namespace {

using engine::Random;

TEST(Random, WholeNumbersStayInLowInclusiveHighExclusive) {
  engine::current().random.seed(11);
  struct Case {
    int lo, hi;
  };
  for (const Case c :
       {Case{0, 4}, Case{-3, 2}, Case{5, 6}, Case{INT_MIN, INT_MAX}, Case{-10, -9}}) {
    int seenLo = INT_MAX, seenHi = INT_MIN;
    for (int i = 0; i < 4000; ++i) {
      const int v = engine::current().random.range(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LT(v, c.hi);
      seenLo = std::min(seenLo, v);
      seenHi = std::max(seenHi, v);
    }
    // Widened first, as INT_MAX - INT_MIN overflows an int. Only short spans have to show both
    // ends: 4000 draws over the five values -3 to 1 should meet them, over the full int range they
    // would not.
    if (static_cast<long long>(c.hi) - c.lo <= 8) {
      EXPECT_EQ(seenLo, c.lo);
      EXPECT_EQ(seenHi, c.hi - 1);
    }
  }
  // An empty or reversed whole-number range gives back its first bound.
  EXPECT_EQ(engine::current().random.range(3, 3), 3);
  EXPECT_EQ(engine::current().random.range(7, 2), 7);
}

TEST(Random, WholeNumbersAreEvenlySpread) {
  engine::current().random.seed(99);
  int counts[6] = {};
  for (int i = 0; i < 60000; ++i) ++counts[engine::current().random.range(0, 6)];
  // 60000 draws over six values make 10000 each; one standard deviation is about 91, so 500 leaves
  // ample room.
  for (int c : counts) EXPECT_NEAR(c, 10000, 500);
}

TEST(Random, FractionsStayWithinBothBoundsInclusive) {
  engine::current().random.seed(5);
  float lowest = 2, highest = -1;
  for (int i = 0; i < 20000; ++i) {
    const float v = engine::current().random.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    const float r = engine::current().random.range(-2.5f, 4.0f);
    ASSERT_GE(r, -2.5f);
    ASSERT_LE(r, 4.0f);
    // Reversed fraction bounds still span the same interval, unlike the whole-number range.
    const float swapped = engine::current().random.range(1.0f, -1.0f);
    ASSERT_GE(swapped, -1.0f);
    ASSERT_LE(swapped, 1.0f);
  }
  EXPECT_LT(lowest, 0.01f);
  EXPECT_GT(highest, 0.99f);
  EXPECT_EQ(engine::current().random.range(2.0f, 2.0f), 2.0f);
}

TEST(Random, ASeedRepeatsTheSequenceAndTheShuffle) {
  auto draw = [] {
    std::vector<double> out;
    for (int i = 0; i < 20; ++i)
      out.push_back(engine::current().random.range(0, 1000) +
                    engine::current().random.range(0.0f, 1.0f));
    std::vector<int> deck(12);
    std::iota(deck.begin(), deck.end(), 0);
    engine::current().random.shuffle(deck);
    out.insert(out.end(), deck.begin(), deck.end());
    return out;
  };
  engine::current().random.seed(1234);
  const auto first = draw();
  engine::current().random.seed(1234);
  EXPECT_EQ(draw(), first);
  engine::current().random.seed(1235);
  EXPECT_NE(draw(), first);

  std::vector<int> deck(12);
  std::iota(deck.begin(), deck.end(), 0);
  engine::current().random.shuffle(deck);
  // Sorted, the deck must be 0 to 11 again: a shuffle may move values but not lose or repeat one.
  std::vector<int> sorted = deck;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 12; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i)], i);
}

}  // namespace
