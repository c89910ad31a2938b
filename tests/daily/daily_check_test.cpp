// The day rules: preparing each day's puzzle, each month's pictures, and what the button offers.
#include "daily/daily_check.h"

#include "daily/daily_fixture.h"
#include "daily/daily_levels.h"
#include "daily/monthly_rewards.h"

namespace {

using daily::CalendarDate;
using daily::DailyOffer;
using daily::DayCheck;

// Drives the rules of the daily puzzle through the store. CheckDailyPuzzle prepares a date by
// writing its keys, and GetDailyOffer reads those keys and the day's file to decide what the
// button shows, so a test calls check before it expects Play, Done or Unavailable.
// DailyPuzzlePassed carries the state between them: -1 for a freshly prepared day, 0 in play and 1
// when finished. The remaining tests cover the file name of a date and the reading of its levels.
class DayRules : public dailytest::DailyFixture {
 protected:
  DayCheck check(CalendarDate date) { return daily::CheckDailyPuzzle(store_, date); }
  DailyOffer offer(std::optional<CalendarDate> date) {
    return daily::GetDailyOffer(store_, date, resources_);
  }
  // Progress of a day in play: found words, revealed cells, butterflies, pictures.
  void playSome() {
    store_.setInt("DailyPuzzlePassed", 0);
    store_.setString("MapDailyPlaying", "CAT,");
    store_.setString("CellDailyPlaying", "C,A,T,-,");
    store_.setInt("DailyButerCollect", 2);
    store_.setInt("ItemDaily1", 3);
    store_.setInt("ItemDaily2", 4);
  }
  // The fallbacks 9 and "x" differ from the expected values, so a key that was never written fails
  // instead of passing by default.
  void expectFreshDay(int day) {
    EXPECT_EQ(store_.getInt("DayDailyPuzzle"), day);
    EXPECT_EQ(store_.getInt("DailyPuzzlePassed", 9), -1);
    EXPECT_EQ(store_.getString("MapDailyPlaying", "x"), "");
    EXPECT_EQ(store_.getString("CellDailyPlaying", "x"), "");
    EXPECT_EQ(store_.getInt("DailyButerCollect", 9), 0);
  }

  // A date whose real level file the fixture copies, so it can be offered for play.
  static constexpr CalendarDate kDec17{2026, 12, 17};
};

TEST_F(DayRules, BelowLevel12OrOnAnUnsetClockNothingIsTouched) {
  // One level below the limit; the same calls are repeated at 12 with no usable date.
  reachLevel(11);
  EXPECT_EQ(check(kDec17), DayCheck::Locked);
  EXPECT_EQ(offer(kDec17), DailyOffer::Locked);
  reachLevel(12);
  EXPECT_EQ(daily::CheckDailyPuzzle(store_, std::nullopt), DayCheck::Unset);
  EXPECT_EQ(check(CalendarDate{}), DayCheck::Unset);  // what an unset clock's fields would say
  EXPECT_EQ(offer(std::nullopt), DailyOffer::Waiting);
  // Asks for the keys themselves, since reading a value would give a fallback and hide whether
  // anything was written.
  for (const char* key : {"MonthDailyPuzzle", "DayDailyPuzzle", "DayMapDaily", "DailyPuzzlePassed",
                          "MapDailyPlaying", "CellDailyPlaying", "DailyButerCollect", "ItemDaily1",
                          "ItemDaily2", "ItemDaily3", "ItemDaily4"}) {
    EXPECT_FALSE(store_.hasKey(key)) << key;
  }
}

TEST_F(DayRules, TheSameDayIsPreparedOnceAndItsProgressKept) {
  reachLevel(12);
  EXPECT_EQ(offer(kDec17), DailyOffer::Waiting);  // not prepared yet
  // An empty store has no month to match, so the first preparation counts as a new month.
  EXPECT_EQ(check(kDec17), DayCheck::NewMonth);
  expectFreshDay(17);
  EXPECT_EQ(store_.getInt("MonthDailyPuzzle"), 12);
  // Counts preparations, not calendar days: it stays at 1 when the same day is checked again.
  EXPECT_EQ(store_.getInt("DayMapDaily"), 1);
  EXPECT_EQ(offer(kDec17), DailyOffer::Play);

  // Puts recognisable values in the store, so a second preparation would show as lost progress.
  playSome();
  EXPECT_EQ(check(kDec17), DayCheck::SameDay);
  EXPECT_EQ(store_.getInt("DayMapDaily"), 1);
  EXPECT_EQ(store_.getInt("DailyPuzzlePassed"), 0);
  EXPECT_EQ(store_.getString("MapDailyPlaying"), "CAT,");  // restored when opened again
  EXPECT_EQ(store_.getString("CellDailyPlaying"), "C,A,T,-,");
  EXPECT_EQ(store_.getInt("DailyButerCollect"), 2);
  EXPECT_EQ(offer(kDec17), DailyOffer::Play);
}

TEST_F(DayRules, AFinishedPuzzleCannotBeReplayedTheSameDay) {
  reachLevel(40);
  check(kDec17);
  playSome();
  daily::SettleDailyResult(store_, 2, 9, 0);
  EXPECT_EQ(offer(kDec17), DailyOffer::Done);
  // Checking again after the result is settled must not put DailyPuzzlePassed back to -1, which
  // would open the puzzle for a second time.
  EXPECT_EQ(check(kDec17), DayCheck::SameDay);
  EXPECT_EQ(store_.getInt("DailyPuzzlePassed"), 1);
  EXPECT_EQ(store_.getString("MapDailyPlaying", "x"), "");
  EXPECT_EQ(offer(kDec17), DailyOffer::Done);
  // The next day is a new puzzle.
  EXPECT_EQ(check(CalendarDate{2026, 12, 18}), DayCheck::NewDay);
  EXPECT_EQ(offer(CalendarDate{2026, 12, 18}), DailyOffer::Play);
}

TEST_F(DayRules, ANewDayKeepsThePicturesAndANewMonthResetsThem) {
  reachLevel(12);
  check(kDec17);
  playSome();
  EXPECT_EQ(check(CalendarDate{2026, 12, 18}), DayCheck::NewDay);
  expectFreshDay(18);
  EXPECT_EQ(store_.getInt("DayMapDaily"), 2);
  // Still the values from playSome: a new day clears the board and the butterflies but not the
  // pictures.
  EXPECT_EQ(store_.getInt("ItemDaily1"), 3);
  EXPECT_EQ(store_.getInt("ItemDaily2"), 4);

  // December to January, on the same day number as the last puzzle: a new month still.
  playSome();
  // Makes the stored day equal to the 17th checked next, so a comparison of day numbers alone
  // would wrongly take it for the same day.
  store_.setInt("DayDailyPuzzle", 17);
  EXPECT_EQ(check(CalendarDate{2027, 1, 17}), DayCheck::NewMonth);
  expectFreshDay(17);
  EXPECT_EQ(store_.getInt("MonthDailyPuzzle"), 1);
  // The count runs on across months, unlike the pictures, which return to 0.
  EXPECT_EQ(store_.getInt("DayMapDaily"), 3);
  for (const char* key : {"ItemDaily1", "ItemDaily2", "ItemDaily3", "ItemDaily4"}) {
    EXPECT_EQ(store_.getInt(key, 9), 0) << key;
  }
  EXPECT_EQ(check(CalendarDate{2027, 1, 17}), DayCheck::SameDay);
}

TEST_F(DayRules, ADayWithoutAPlayableFileIsUnavailable) {
  reachLevel(12);
  for (int day : {19, 20, 21}) {  // garbage, no level, no file
    const CalendarDate date{2026, 12, day};
    // Prepares the date first, because an unprepared one is offered as Waiting. The missing or
    // broken file shows up in the offer.
    check(date);
    EXPECT_EQ(offer(date), DailyOffer::Unavailable) << day;
  }
}

TEST(DailyLevels, TheFileOfADate) {
  // Month and day are written without leading zeros, and the year is left out, so the same files
  // serve every year.
  EXPECT_EQ(daily::DailyLevelName({2026, 12, 17}), "LevelDaily/12/daily_group_17");
  EXPECT_EQ(daily::DailyLevelName({2027, 1, 5}), "LevelDaily/1/daily_group_5");
  EXPECT_EQ(daily::DailyLevelName({}), "");  // never LevelDaily/0/daily_group_0
}

TEST_F(DayRules, TheDaysLevelsComeInFileOrder) {
  std::string fault;
  // Gives no value when the file can't be used, and then puts the reason in fault.
  const auto levels = daily::ReadDailyLevels(resources_, kDec17, &fault);
  ASSERT_TRUE(levels) << fault;
  ASSERT_FALSE(levels->empty());
  EXPECT_FALSE(levels->front().e.empty());
  EXPECT_FALSE(daily::ReadDailyLevels(resources_, CalendarDate{2026, 12, 19}, &fault));
  // The reason names the resource, so a log line is enough to find the bad file.
  EXPECT_NE(fault.find("LevelDaily/12/daily_group_19"), std::string::npos) << fault;
  // An all-zero date has no file name and so no levels either.
  EXPECT_FALSE(daily::ReadDailyLevels(resources_, CalendarDate{}, &fault));
}

}  // namespace
