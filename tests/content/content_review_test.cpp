// levelcheck's review on small hand-made levels: a long common word the grid could hold is
// found, one that cannot fit is not, and the curve names each bound it misses.
#include "content_review.h"

#include <gtest/gtest.h>

namespace {

Level reviewedLevel(std::string wheel, int cols, int rows, std::vector<std::string> entries) {
  Level l;
  l.b = std::move(wheel);
  l.c = cols;
  l.d = rows;
  l.e = std::move(entries);
  return l;
}

review::WordIndex words(std::initializer_list<const char*> list) {
  review::WordIndex index;
  for (const char* w : list) index.add(w);
  return index;
}

}  // namespace

TEST(ContentReview, FindsLongCommonWordsTheGridCouldHold) {
  const auto common = words({"STAR", "RATS", "ARTS", "TSAR", "RAT", "ART", "SAT", "TAR", "AT"});
  // STAR across the top and SAT down: RAT(S) could hang from its R, ART(S) from its A, TSAR
  // and TAR run along the third row from SAT's T.
  const Level open = reviewedLevel("RATS", 4, 4, {"0,0,H,STAR", "0,0,V,SAT"});
  const auto missing = review::leftOutLongWords(open, common);
  EXPECT_EQ(missing, (std::vector<std::string>{"ART", "ARTS", "RAT", "RATS", "TAR", "TSAR"}));
  // Too small a grid for any of them to cross in: nothing is left out.
  const Level tight = reviewedLevel("RATS", 4, 1, {"0,0,H,STAR"});
  EXPECT_TRUE(review::leftOutLongWords(tight, common).empty());
  // Words two letters shorter than the wheel are not held to the rule.
  const Level seven = reviewedLevel("RATSONE", 7, 3, {"0,1,H,TREASON"});
  EXPECT_TRUE(review::leftOutLongWords(seven, common).empty());
}

TEST(ContentReview, TheCurveNamesEachBoundItMisses) {
  std::vector<Level> campaign;
  for (int i = 0; i < 20; ++i)
    campaign.push_back(reviewedLevel(i < 15 ? "CAT" : "CATS", 4, 4, {"0,0,H,CAT"}));
  review::CurveBounds bounds;
  bounds.firstBy = {{4, 12}, {5, 18}};
  bounds.bands = {{1, 20, 2}};
  bounds.bonusFrom = 9;
  const auto curve = review::measureCurve(campaign, {10, 10}, words({"CAT", "ACT"}), bounds);
  EXPECT_EQ(curve.firstOfSize.at(3), 1);
  EXPECT_EQ(curve.firstOfSize.at(4), 16);
  EXPECT_DOUBLE_EQ(curve.bonusShare, 1.0);  // ACT is never an answer
  EXPECT_EQ(curve.lighterOpenings, 1);      // the second member opens on CAT, closes on CATS
  EXPECT_EQ(curve.faults,
            (std::vector<std::string>{"first 4-letter wheel at level 16, 4 levels late",
                                      "no 5-letter wheel at all (wanted by level 18)",
                                      "median answers 1.0 in levels 1-20, 1.0 short",
                                      "1 of 2 members do not open lighter than they close"}));
}
