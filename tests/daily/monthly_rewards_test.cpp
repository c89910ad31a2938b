// The monthly reward pictures: stars earned, where they land and what they pay.
#include "daily/monthly_rewards.h"

#include "daily/daily_fixture.h"

namespace {

using daily::PictureStars;
using daily::PlanDailyResult;
using daily::RewardPicture;

// These tests check the monthly reward rules from the smallest piece up: the star count, how full
// a picture looks, and the plan for one finished puzzle. PlanDailyResult turns plain values into
// landings, new picture counts and coins, so most tests need no store. Where exact numbers matter
// they pass their own picture table, and elsewhere they read kRewardPictures. The last two tests
// go through a store, where SettleDailyResult must leave the counts, coins and puzzle state in
// agreement with the result it returns.
TEST(MonthlyRewards, StarsFromButterflies) {
  struct Case {
    int butterflies, words, stars;
  };
  // The rows fit thresholds of words minus 9, 6 and 3, floored at zero: 12 words need 3, 6 and 9
  // butterflies, while 8 words need 0, 2 and 5.
  const Case cases[] = {
      {0, 12, 0}, {2, 12, 0}, {3, 12, 1},  {5, 12, 1}, {6, 12, 2},
      {8, 12, 2}, {9, 12, 3}, {12, 12, 3}, {0, 4, 2},  {1, 4, 3},  // thresholds 0, 0, 1
      {0, 3, 3},  {0, 2, 3},  {0, 0, 3},                           // no butterflies needed at all
      {1, 8, 1},  {2, 8, 2},  {4, 8, 2},   {5, 8, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(daily::StarsEarned(c.butterflies, c.words), c.stars)
        << c.butterflies << " of " << c.words;
  }
}

TEST(MonthlyRewards, PictureDisplay) {
  const RewardPicture needs3{0, 50, 3}, needsNone{1, 100, 0};
  EXPECT_FLOAT_EQ(daily::FillAmount(needs3, 0), 0.0f);
  EXPECT_FLOAT_EQ(daily::FillAmount(needs3, 2), 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(daily::FillAmount(needs3, 7), 1.0f);   // more than it needs
  EXPECT_FLOAT_EQ(daily::FillAmount(needs3, -2), 0.0f);  // a damaged count
  // A picture that needs no stars counts as full with none held, so the fill must not come from
  // dividing by its zero.
  EXPECT_FLOAT_EQ(daily::FillAmount(needsNone, 0), 1.0f);
  EXPECT_TRUE(daily::IsFull(needsNone, 0));

  const auto& table = daily::kRewardPictures;
  EXPECT_TRUE(daily::IsUnlocked(0, {0, 0, 0, 0}));
  EXPECT_FALSE(daily::IsUnlocked(1, {table[0].star - 1, 0, 0, 0}));
  EXPECT_TRUE(daily::IsUnlocked(1, {table[0].star, 0, 0, 0}));
  // Filling picture 0 opens only picture 1; picture 2 stays locked while picture 1 holds nothing.
  EXPECT_FALSE(daily::IsUnlocked(2, {table[0].star, 0, 0, 0}));

  EXPECT_EQ(daily::RewardCoinValue({0, 50, 3}), 10);  // paid as 5 coins of 10
  EXPECT_EQ(daily::RewardCoinValue({0, 52, 3}), 10);  // the remainder is not paid
  // A reward is paid in equal whole coins, so one that does not divide evenly would lose its
  // remainder.
  for (const RewardPicture& p : table) {
    EXPECT_EQ(p.coin % daily::kRewardCoinCount, 0) << "picture " << p.id << " would lose coins";
    EXPECT_GT(p.star, 0);
  }
}

TEST(MonthlyRewards, ZeroStarsPayOnlyTheBonusWords) {
  const PictureStars held{1, 0, 0, 0};
  // None of 12 butterflies earns no star, and the 4 bonus words pay one coin each.
  const auto result = PlanDailyResult(0, 12, 4, held);
  EXPECT_EQ(result.stars, 0);
  EXPECT_TRUE(result.landings.empty());
  EXPECT_EQ(result.after, held);
  EXPECT_EQ(result.coins(), 4);
}

TEST(MonthlyRewards, ThreeStarsAcrossACompletedPicture) {
  const std::array<RewardPicture, 4> pictures = {
      {{0, 50, 3}, {1, 100, 6}, {2, 150, 9}, {3, 200, 12}}};
  // Nine of 12 earns three stars. Picture 0 holds 2 of 3, so the first star fills it and pays 50,
  // and the other two move on to picture 1, leaving it at 2 of 6.
  const auto result = PlanDailyResult(9, 12, 0, {2, 0, 0, 0}, pictures);
  ASSERT_EQ(result.landings.size(), 3u);
  EXPECT_EQ(result.landings[0].picture, 0);
  EXPECT_TRUE(result.landings[0].fillsPicture);
  EXPECT_EQ(result.landings[0].coins, 50);
  EXPECT_FLOAT_EQ(result.landings[0].waitAfter, 3.0f);
  for (int i : {1, 2}) {
    EXPECT_EQ(result.landings[i].picture, 1);
    EXPECT_FALSE(result.landings[i].fillsPicture);
    EXPECT_EQ(result.landings[i].coins, 0);
    EXPECT_FLOAT_EQ(result.landings[i].waitAfter, 1.0f);
  }
  EXPECT_EQ(result.landings[2].heldAfter, 2);
  EXPECT_EQ(result.after, (PictureStars{3, 2, 0, 0}));
  EXPECT_EQ(result.coins(), 50);
}

TEST(MonthlyRewards, StarsPastFourFullPicturesPayTenEach) {
  const auto& t = daily::kRewardPictures;
  const PictureStars full{t[0].star, t[1].star, t[2].star, t[3].star};
  // With every picture full, the three stars land on no picture, marked -1, and pay 10 each
  // without changing the counts.
  const auto result = PlanDailyResult(12, 12, 0, full);
  EXPECT_EQ(result.coins(), 30);
  EXPECT_EQ(result.after, full);
  for (const auto& landing : result.landings) {
    EXPECT_EQ(landing.picture, -1);
    EXPECT_FLOAT_EQ(landing.waitAfter, 1.5f);
  }

  // The star that fills the last picture pays its reward; the ones after it overflow.
  const PictureStars almost{t[0].star, t[1].star, t[2].star, t[3].star - 1};
  const auto last = PlanDailyResult(12, 12, 2, almost);
  ASSERT_EQ(last.landings.size(), 3u);
  EXPECT_EQ(last.landings[0].picture, 3);
  EXPECT_TRUE(last.landings[0].fillsPicture);
  EXPECT_EQ(last.landings[1].picture, -1);
  // Two bonus words, the last picture's reward, and two overflowing stars at 10 each.
  EXPECT_EQ(last.coins(), 2 + t[3].coin + 20);
}

TEST(MonthlyRewards, APictureNeedingNoStarIsSkipped) {
  const std::array<RewardPicture, 4> pictures = {{{0, 50, 0}, {1, 100, 2}, {2, 0, 0}, {3, 5, 1}}};
  // Pictures 0 and 2 need nothing, so they take no star and pay nothing: the 50 coins of picture 0
  // are absent from the total.
  const auto result = PlanDailyResult(12, 12, 0, {0, 0, 0, 0}, pictures);
  ASSERT_EQ(result.landings.size(), 3u);
  EXPECT_EQ(result.landings[0].picture, 1);
  EXPECT_EQ(result.landings[1].picture, 1);
  EXPECT_EQ(result.landings[2].picture, 3);
  EXPECT_FLOAT_EQ(result.landings[2].waitAfter, 3.0f);
  EXPECT_EQ(result.coins(), 100 + 5);
}

class SettledResult : public dailytest::DailyFixture {};

TEST_F(SettledResult, TheWholeResultIsKeptAtOnce) {
  store_.setInt("Coin", 100);
  store_.setInt("DailyPuzzlePassed", 0);
  store_.setString("MapDailyPlaying", "CAT,DOG,");
  store_.setString("CellDailyPlaying", "C,A,T,");
  store_.setInt("DailyButerCollect", 9);
  store_.setInt("ItemDaily1", 2);
  const auto result = daily::SettleDailyResult(store_, 9, 12, 3);
  EXPECT_EQ(result.stars, 3);
  EXPECT_EQ(result.before, (PictureStars{2, 0, 0, 0}));
  EXPECT_EQ(daily::ReadPictureStars(store_), result.after);
  // Three stars on top of two held: one completes the first picture and two spill into the second.
  EXPECT_EQ(store_.getInt("ItemDaily1"), 3);
  EXPECT_EQ(store_.getInt("ItemDaily2"), 2);
  EXPECT_EQ(store_.getInt("Coin"), 100 + 3 + daily::kRewardPictures[0].coin);
  EXPECT_EQ(store_.getInt("DailyPuzzlePassed"), 1);
  // The fallbacks here and below differ from the expected values, so a missing key cannot pass for
  // a reset one.
  EXPECT_EQ(store_.getInt("DailyButerCollect", 9), 0);
  EXPECT_EQ(store_.getString("MapDailyPlaying", "x"), "");
  EXPECT_EQ(store_.getString("CellDailyPlaying", "x"), "");
}

TEST_F(SettledResult, TheTipFollowsTheFirstThreeResultsOnly) {
  std::vector<bool> shown;
  for (int i = 0; i < 5; ++i) shown.push_back(daily::TakeResultTip(store_));
  EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, false}));
  // The counter stops at three instead of counting the later calls.
  EXPECT_EQ(store_.getInt("NumShowTipDailyScreen"), 3);
}

}  // namespace
