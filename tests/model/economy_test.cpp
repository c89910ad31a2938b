// What the game pays, on the model alone: brilliance per answer and the member's gift box.
#include "board/model/economy.h"

#include <gtest/gtest.h>

namespace {

// The count passed in includes the answer just found, so the loop starts at 1 and reads
// expected[found - 1]: a count of 3 still pays 1, a count of 4 pays 3.
TEST(Economy, AnswersPayOneBrillianceEachForTheFirstThreeThenThreeAndNoneInTheDaily) {
  const int expected[] = {1, 1, 1, 3, 3};
  for (int found = 1; found <= 5; ++found) {
    EXPECT_EQ(model::AnswerBrilliance(found, false), expected[found - 1]) << found;
    EXPECT_EQ(model::AnswerBrilliance(found, true), 0) << found;
  }
}

TEST(Economy, TheMemberGiftBoxHoldsBullseyesAtTwentyARocketAtFortyEightElseCoins) {
  using Kind = model::MemberGift::Kind;
  struct Case {
    int levelShow;
    Kind kind;
    int amount;
    const char* key;
  };
  // 96 is twice 48 and still gives coins, so the rocket must not be handed out on multiples of 48.
  for (const Case& c : {Case{20, Kind::Bullseye, 2, "HintChs"}, Case{48, Kind::Rocket, 1, "Rocket"},
                        Case{8, Kind::Coins, 25, "Coin"}, Case{96, Kind::Coins, 25, "Coin"}}) {
    const model::MemberGift gift = model::MemberEndGift(c.levelShow);
    EXPECT_EQ(gift.kind, c.kind) << c.levelShow;
    EXPECT_EQ(gift.amount, c.amount) << c.levelShow;
    EXPECT_EQ(gift.key, c.key) << c.levelShow;
  }
}

}  // namespace
