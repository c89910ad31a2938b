// The gift tables and the daily gift's day and wait rules, apart from the screens.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/engine_context.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "ui/rewards/daily_gift_rules.h"
#include "ui/rewards/free_gift_table.h"
#include "ui/rewards/met_boosters.h"

namespace {

using rewards::FreeGiftKind;
using rewards::GiftDue;

// One expected row of the free gift table. Gifts that are not coins expect 0 from coins().
struct FreeRow {
  int draw;
  const char* text;
  const char* item;
  FreeGiftKind kind;
  int coins;
};

TEST(FreeGiftTable, EachDrawPaysItsRowAndTheEndsOfEveryRangeBelongToIt) {
  // Both ends of each range are listed, so a limit moved by one shows up: draw 20 still pays 15
  // coins and draw 21 already pays 20. Draws 93, 94, 95, 98 and 99 are ranges of a single number.
  const FreeRow rows[] = {
      {0, "+15 Coin", "coin", FreeGiftKind::Coin, 15},
      {20, "+15 Coin", "coin", FreeGiftKind::Coin, 15},
      {21, "+20 Coin", "coin", FreeGiftKind::Coin, 20},
      {45, "+20 Coin", "coin", FreeGiftKind::Coin, 20},
      {46, "+30 Coin", "coin", FreeGiftKind::Coin, 30},
      {70, "+30 Coin", "coin", FreeGiftKind::Coin, 30},
      {71, "+40 Coin", "coin", FreeGiftKind::Coin, 40},
      {86, "+40 Coin", "coin", FreeGiftKind::Coin, 40},
      {87, "+50 Coin", "coin", FreeGiftKind::Coin, 50},
      {89, "+50 Coin", "coin", FreeGiftKind::Coin, 50},
      {90, "+75 Coin", "coin", FreeGiftKind::Coin, 75},
      {92, "+75 Coin", "coin", FreeGiftKind::Coin, 75},
      {93, "+100 Coin", "coin", FreeGiftKind::Coin, 100},
      {94, "+200 Coin", "coin", FreeGiftKind::Coin, 200},
      {95, "+300 Coin", "coin", FreeGiftKind::Coin, 300},
      {96, "+1 Hint", "hint", FreeGiftKind::Hint, 0},
      {97, "+1 Hint", "hint", FreeGiftKind::Hint, 0},
      {98, "+1 Rocket", "rocket", FreeGiftKind::Rocket, 0},
      {99, "+1 Bullseye", "bullseye", FreeGiftKind::Bullseye, 0},
      // A draw out of range is taken as the nearest end.
      {-4, "+15 Coin", "coin", FreeGiftKind::Coin, 15},
      {250, "+1 Bullseye", "bullseye", FreeGiftKind::Bullseye, 0},
  };
  for (const FreeRow& row : rows) {
    const rewards::FreeGift& gift = rewards::FreeGiftFor(row.draw);
    EXPECT_EQ(gift.text, row.text) << row.draw;
    EXPECT_EQ(gift.item, row.item) << row.draw;
    EXPECT_EQ(gift.kind, row.kind) << row.draw;
    EXPECT_EQ(gift.coins(), row.coins) << row.draw;
  }
}

TEST(DailyReward, BoxesHoldOnlyTheTableAmountsAndEveryKindComesUp) {
  // A fixed seed gives the same 600 draws on each run, so the check that kinds 0, 1 and 2 all come
  // up cannot fail by chance.
  engine::current().random.seed(11);
  std::set<int> kinds;
  for (int i = 0; i < 600; ++i) {
    const rewards::DailyReward r = rewards::DrawDailyReward();
    kinds.insert(r.kind);
    // Kind 0 counts coins and allows just three amounts; the other kinds count boosters, from 1 to
    // 3.
    if (r.kind == 0)
      EXPECT_TRUE(r.amount == 50 || r.amount == 75 || r.amount == 100) << r.amount;
    else
      EXPECT_TRUE(r.amount >= 1 && r.amount <= 3) << r.amount;
  }
  EXPECT_EQ(kinds, (std::set<int>{0, 1, 2}));
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces. The labels also cover the plural: 2 gives "Hints", 1 gives "Bullseye".
  EXPECT_EQ((rewards::DailyReward{0, 75}.label()), "+75 Coins");
  EXPECT_EQ((rewards::DailyReward{1, 2}.label()), "+2 Hints");
  EXPECT_EQ((rewards::DailyReward{2, 1}.label()), "+1 Bullseye");
}

// One claim state and the answer CheckGift must give for it. Both dates are MMDDYYYY numbers, and
// value runs from 1 (whole wait left) to 0 (none left).
struct GiftCase {
  const char* name;
  const char* timer;
  int date;   // stored "_date"
  int today;  // the clock's date number
  int now;    // seconds of the day
  int wait;   // seconds
  GiftDue due;
  bool newDay;
  float value;  // the fraction of the wait left
};

// Turns a clock time into seconds of the day, so at(10, 15) is 36900.
constexpr int at(int h, int m, int s = 0) { return h * 3600 + m * 60 + s; }

// A later calendar day makes the gift due whatever is left of the wait; an earlier one reports
// ClockBehind. Within the same day the wait decides: claimed at 10:00:00 with a wait of 3600, at
// 10:15 there are 2700 seconds left, and 2700 / 3600 is 0.75. A timer or date that cannot be read
// counts as never claimed, so the gift is due rather than locked.
TEST(DailyGiftRule, DecidesByCalendarDayThenByTheWait) {
  const GiftCase cases[] = {
      {"never claimed", "", 0, 12172026, at(9, 0), 3600, GiftDue::Now, false, 0},
      {"same day, wait running", "10:00:00", 12172026, 12172026, at(10, 15), 3600, GiftDue::Later,
       false, 0.75f},
      {"same day, wait over", "10:00:00", 12172026, 12172026, at(11, 0), 3600, GiftDue::Now, false,
       0},
      {"next morning before the wait", "23:30:00", 12172026, 12182026, at(0, 10), 6 * 3600,
       GiftDue::Now, true, 0},
      // As MMDDYYYY numbers 01012027 is smaller than 12312026.
      {"new year", "23:50:00", 12312026, 1012027, at(0, 5), 6 * 3600, GiftDue::Now, true, 0},
      {"clock moved back a day", "09:00:00", 12252026, 12242026, at(20, 0), 60,
       GiftDue::ClockBehind, false, 1},
      {"clock moved back within the day", "18:00:00", 12172026, 12172026, at(17, 0), 3600,
       GiftDue::Later, false, 1},
      {"no wait at all", "10:00:00", 12172026, 12172026, at(9, 0), 0, GiftDue::Now, false, 0},
      {"unreadable timer", "ten past", 12172026, 12172026, at(9, 0), 3600, GiftDue::Now, false, 0},
      {"unreadable date", "10:00:00", 13452026, 12172026, at(10, 1), 3600, GiftDue::Now, false, 0},
  };
  for (const GiftCase& c : cases) {
    const auto today = daily::CalendarDate::FromDateNumber(c.today);
    // Stops here if the row's own date is invalid, since the optional is dereferenced below.
    ASSERT_TRUE(today) << c.name;
    const rewards::GiftCheck check = rewards::CheckGift(c.timer, c.date, *today, c.now, c.wait);
    EXPECT_EQ(check.due, c.due) << c.name;
    EXPECT_EQ(check.newDay, c.newDay) << c.name;
    // With a wait of 0 a plain division for the fraction would give infinity or not-a-number,
    // which a progress display could not use.
    EXPECT_TRUE(std::isfinite(check.value)) << c.name;
    EXPECT_NEAR(check.value, c.value, 1e-4) << c.name;
  }
}

TEST(DailyGiftRule, ReadsOnlyWholeTimesOfDay) {
  EXPECT_EQ(rewards::ParseTimeOfDay("00:00:00"), 0);
  EXPECT_EQ(rewards::ParseTimeOfDay("23:59:59"), at(23, 59, 59));
  // Each string breaks one rule: empty, a word, hour past 23, minute past 59, a one-digit hour, a
  // trailing space, a sign.
  for (const char* bad :
       {"", "Standby", "24:00:00", "12:60:00", "1:02:03", "12:00:00 ", "-1:00:00"})
    EXPECT_FALSE(rewards::ParseTimeOfDay(bad)) << bad;
}

TEST(RewardPages, TheirAddressesAreSettings) {
  const engine::Settings s = engine::Settings::parse(
      R"({"storePageUrl": "https://example.org/store", "moreGamesUrl": "https://example.org/more",
          "privacyPolicyUrl": "https://example.org/privacy"})");
  EXPECT_EQ(s.storePageUrl, "https://example.org/store");
  EXPECT_EQ(s.moreGamesUrl, "https://example.org/more");
  EXPECT_EQ(s.privacyPolicyUrl, "https://example.org/privacy");
  // Writing the settings out and parsing them again must keep the address.
  EXPECT_EQ(engine::Settings::parse(s.toJson()).privacyPolicyUrl, s.privacyPolicyUrl);
}

// A booster not yet met is swapped for something the player can use: first a hint of the same
// amount, and coins if hints are not met either. Coins and boosters already met pass through
// unchanged.
TEST(MetBoosters, AGiftIsNeverABoosterThePlayerHasNotMetButOneOfTheSameAmount) {
  using rewards::DailyReward;
  using rewards::MetBoosters;
  // The first flag stands for the hint, so this player has met hints and neither of the other two
  // boosters.
  const MetBoosters none{}, hint{true, false, false}, all{true, true, true};
  // Without any booster met, an amount of 1 becomes 50 coins and 3 becomes 100, the lowest and
  // highest of the three coin amounts.
  struct Case {
    DailyReward drawn;
    MetBoosters met;
    int kind, amount;
  } cases[] = {
      {{2, 2}, hint, 1, 2},    // "+2 Bullseye" before level 21: "+2 Hints"
      {{2, 3}, none, 0, 100},  // before level 3 too: the coins of the same third
      {{1, 1}, none, 0, 50},  {{2, 2}, all, 2, 2}, {{0, 75}, none, 0, 75},
  };
  for (const Case& c : cases) {
    const DailyReward got = rewards::ForMetBoosters(c.drawn, c.met);
    EXPECT_EQ(got.kind, c.kind) << c.drawn.label();
    EXPECT_EQ(got.amount, c.amount) << c.drawn.label();
  }
  // Goes through every draw, so no row of the table can hand out an unmet booster. With all
  // boosters met the draw itself must come back unchanged, which keeps the table's odds as they
  // are.
  for (int draw = 0; draw < rewards::kFreeGiftDraws; ++draw) {
    EXPECT_EQ(rewards::FreeGiftDrawForMetBoosters(draw, all), draw);
    const auto& withHint = rewards::FreeGiftFor(rewards::FreeGiftDrawForMetBoosters(draw, hint));
    EXPECT_TRUE(withHint.kind == FreeGiftKind::Coin || withHint.kind == FreeGiftKind::Hint);
    const auto& fresh = rewards::FreeGiftFor(rewards::FreeGiftDrawForMetBoosters(draw, none));
    EXPECT_EQ(fresh.kind, FreeGiftKind::Coin) << draw;
  }
  // Draw 99 is the bullseye row: it turns into a hint for a player who knows hints, and into 100
  // coins for one who knows no booster.
  EXPECT_EQ(rewards::FreeGiftFor(rewards::FreeGiftDrawForMetBoosters(99, hint)).text, "+1 Hint");
  EXPECT_EQ(rewards::FreeGiftFor(rewards::FreeGiftDrawForMetBoosters(99, none)).text, "+100 Coin");
}

}  // namespace
