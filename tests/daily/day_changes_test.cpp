// Day changes on a faked device clock: the day clock walks across midnight, a month's end and
// New Year while the game is open, and the player sets the clock back; each real day is
// prepared once, and a finished puzzle never opens again.
#include <chrono>

#include "daily/daily_check.h"
#include "daily/daily_fixture.h"
#include "daily/day_clock.h"
#include "daily/time_manager.h"
#include "engine/http_client.h"

namespace {

using namespace std::chrono;
using daily::CalendarDate;
using daily::DailyOffer;
using daily::DayCheck;

class DayChanges : public dailytest::DailyFixture {
 protected:
  // No time source: the device clock, which the test moves, is the day clock's moment.
  std::unique_ptr<daily::TimeManager> start() {
    auto manager = std::make_unique<daily::TimeManager>(store_, http_, clock_, "", resources_);
    manager->onDayChecked = [this](DayCheck result) { checks_.push_back(result); };
    manager->begin();
    manager->tick(daily::TimeManager::kFirstCheckDelay);
    return manager;
  }
  DailyOffer offer(const daily::TimeManager& manager) {
    return daily::GetDailyOffer(store_, manager.today(), resources_);
  }
  // The player finishes the day's puzzle and its pictures fill.
  void finishToday() {
    store_.setInt("DailyPuzzlePassed", 1);
    store_.setInt("ItemDaily1", 5);
  }
  int prepared() const { return store_.getInt("DayMapDaily", 0); }

  engine::HttpClient http_{1};
  // 31 December 2026, 23:59:58 local time on a device an hour ahead of universal time.
  daily::ManualClock clock_{sys_days{2026y / December / 31} + 22h + 59min + 58s, 60min};
  std::vector<DayCheck> checks_;
};

TEST_F(DayChanges, MidnightNewYearAndAMonthsEndWhileOpen) {
  reachLevel(12);
  auto manager = start();
  ASSERT_EQ(checks_, std::vector<DayCheck>{DayCheck::NewMonth});
  EXPECT_EQ(manager->currentDate, "12/31/2026");
  finishToday();
  EXPECT_EQ(offer(*manager), DailyOffer::Done);

  // Across New Year: a new day and a new month, the pictures start again.
  clock_.advance(seconds(3));
  manager->tick(daily::TimeManager::kDateWatchPeriod);
  EXPECT_EQ(manager->currentDate, "01/01/2027");
  EXPECT_EQ(checks_.back(), DayCheck::NewMonth);
  EXPECT_EQ(store_.getInt("MonthDailyPuzzle"), 1);
  EXPECT_EQ(store_.getInt("ItemDaily1", 9), 0);
  EXPECT_EQ(store_.getInt("DailyPuzzlePassed"), -1);
  EXPECT_EQ(offer(*manager), DailyOffer::Play);
  finishToday();

  // A month on, within the same game: the 1st of February is a new month again.
  for (int day = 2; day <= 32; ++day) {
    clock_.advance(hours(24));
    manager->tick(daily::TimeManager::kDateWatchPeriod);
  }
  EXPECT_EQ(manager->currentDate, "02/01/2027");
  EXPECT_EQ(checks_.back(), DayCheck::NewMonth);
  EXPECT_EQ(prepared(), 33);  // one preparation per day, 31 December to 1 February
  EXPECT_EQ(checks_.size(), 33u);
}

TEST_F(DayChanges, AClockSetBackPreparesNothingAndPaysNothingTwice) {
  reachLevel(12);
  clock_.setDeviceTime(sys_days{2027y / February / 1} + 9h);
  auto manager = start();
  finishToday();
  const int preparedBefore = prepared();

  // Back a day, into the month before: nothing is prepared or reset, and the finished puzzle
  // of the later day stays finished.
  clock_.setDeviceTime(sys_days{2027y / January / 31} + 9h);
  manager->tick(daily::TimeManager::kDateWatchPeriod);
  EXPECT_EQ(manager->currentDate, "01/31/2027");
  EXPECT_EQ(checks_.back(), DayCheck::Behind);
  EXPECT_EQ(offer(*manager), DailyOffer::Unavailable);
  // A restart on the set-back clock says the same.
  manager.reset();
  manager = start();
  EXPECT_EQ(checks_.back(), DayCheck::Behind);

  // Forward again to the day already played: still finished, nothing prepared again.
  clock_.setDeviceTime(sys_days{2027y / February / 1} + 10h);
  manager->tick(daily::TimeManager::kDateWatchPeriod);
  EXPECT_EQ(checks_.back(), DayCheck::SameDay);
  EXPECT_EQ(offer(*manager), DailyOffer::Done);
  EXPECT_EQ(prepared(), preparedBefore);
  EXPECT_EQ(store_.getInt("DailyPuzzlePassed"), 1);
  EXPECT_EQ(store_.getInt("ItemDaily1"), 5);
  EXPECT_EQ(store_.getInt("MonthDailyPuzzle"), 2);
}

TEST_F(DayChanges, TheSameDayOfALaterMonthOrYearIsANewDay) {
  reachLevel(12);
  clock_.setDeviceTime(sys_days{2027y / January / 17} + 9h);
  auto manager = start();
  finishToday();
  // A year later to the day (the game closed all the while): month and day match, the year not.
  clock_.setDeviceTime(sys_days{2028y / January / 17} + 9h);
  manager.reset();
  manager = start();
  EXPECT_EQ(checks_.back(), DayCheck::NewMonth);
  EXPECT_EQ(store_.getInt("DailyPuzzlePassed"), -1);
  EXPECT_EQ(store_.getInt("ItemDaily1", 9), 0);
}

}  // namespace
