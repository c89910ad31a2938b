// Reading the Date header, the local moment and calendar dates.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "daily/calendar_date.h"
#include "daily/day_clock.h"
#include "daily/http_date.h"

namespace {

using namespace std::chrono;
using daily::CalendarDate;
using daily::ParseHttpDate;

// Checks the path from a server's Date header to the player's calendar day. ParseHttpDate turns
// the text into a moment in universal time or nothing, a clock's toLocal shifts that moment into a
// zone and splits it into date and time, and CalendarDate orders days and packs them into one
// number. The zone tests use fixed offsets and then the device's own TZ setting.
TEST(HttpDate, TheExampleMomentInTwoZones) {
  const auto moment = ParseHttpDate("Thu, 17 Dec 2026 18:07:58 GMT");
  ASSERT_TRUE(moment);
  EXPECT_EQ(*moment, sys_days{2026y / December / 17} + 18h + 7min + 58s);

  EXPECT_EQ(daily::ManualClock(*moment).toLocal(*moment).text(), "12/17/2026 18:07:58");
  // 18:07:58 plus eight hours passes midnight, so the date moves on to the 18th; nineteen hours
  // back, further down, lands on the 16th.
  const daily::LocalDateTime ahead = daily::ManualClock(*moment, 8h).toLocal(*moment);
  EXPECT_EQ(ahead.text(), "12/18/2026 02:07:58");
  EXPECT_EQ(ahead.dateText(), "12/18/2026");
  EXPECT_EQ(ahead.timeText(), "02:07:58");
  EXPECT_EQ(daily::ManualClock(*moment, -19h).toLocal(*moment).text(), "12/16/2026 23:07:58");
}

// The device's own zone, as the C library knows it from TZ.
TEST(HttpDate, TheDeviceZoneTurnsItIntoLocalTime) {
  const char* saved = std::getenv("TZ");
  // Copied before TZ is changed, as setenv may invalidate the pointer from getenv.
  const std::string previous = saved ? saved : "";
  ::setenv("TZ", "XYZ-8", 1);  // eight hours ahead, no daylight saving
  ::tzset();
  const auto moment = ParseHttpDate("Thu, 17 Dec 2026 18:07:58 GMT");
  ASSERT_TRUE(moment);
  // In a TZ string the sign counts westward, so XYZ-8 lies east of universal time and its clock is
  // ahead.
  EXPECT_EQ(daily::DeviceClock().toLocal(*moment).text(), "12/18/2026 02:07:58");
  // TZ belongs to the whole process, so it is put back for the tests that follow, and removed if
  // it was not set before.
  if (saved)
    ::setenv("TZ", previous.c_str(), 1);
  else
    ::unsetenv("TZ");
  ::tzset();
}

TEST(HttpDate, OnlyTheExactFormIsRead) {
  struct Case {
    const char* text;
    bool readable;
  };
  const Case cases[] = {
      {"Tue, 29 Feb 2028 00:00:00 GMT", true},  // a leap day
      {"Fri, 01 Jan 2027 23:59:59 GMT", true},
      {"Fri, 17 Dec 2026 18:07:58 GMT", false},  // the weekday does not match the date
      {"Thu, 17 Dec 2026 18:07:58 UTC", false},
      {"Thu, 7 Dec 2026 18:07:58 GMT", false},  // one-digit day
      {"Thu, 17 dec 2026 18:07:58 GMT", false},
      {"Thu, 17 December 2026 18:07:58 GMT", false},
      {"Tue, 29 Feb 2027 10:00:00 GMT", false},  // no such day
      {"Thu, 17 Dec 2026 24:00:00 GMT", false},
      {"Thu, 17 Dec 2026 18:60:00 GMT", false},
      {"Thu, 17 Dec 2026 18:07:60 GMT", false},
      {"Thu, 17 Dec 2026 18:07:58 GMT ", false},
      {" Thu, 17 Dec 2026 18:07:58 GMT", false},
      {"Thu, 17 Dec 2026 18-07-58 GMT", false},
      {"Thursday, 17-Dec-26 18:07:58 GMT", false},
      {"Thu Dec 17 18:07:58 2026", false},
      {"Thu, 1x Dec 2026 18:07:58 GMT", false},
      {"yesterday", false},
      {"", false},
  };
  // The refused texts mostly differ from a readable one in a single detail, so each pins one check
  // of the parser.
  for (const Case& c : cases) {
    EXPECT_EQ(ParseHttpDate(c.text).has_value(), c.readable) << c.text;
  }
}

TEST(CalendarDate, OrdersByYearThenMonthThenDay) {
  const CalendarDate december{2026, 12, 31}, january{2027, 1, 1};
  EXPECT_LT(december, january);
  // The number puts the month first: 12312026 is greater than 1012027 although its day is earlier.
  EXPECT_GT(december.dateNumber(), january.dateNumber());  // why the number is never compared
  EXPECT_LT((CalendarDate{2026, 11, 30}), (CalendarDate{2026, 12, 1}));
  // Month times 1000000, plus day times 10000, plus year: 12000000 + 170000 + 2026.
  EXPECT_EQ((CalendarDate{2026, 12, 17}).dateNumber(), 12172026);
}

TEST(CalendarDate, DateNumbersReadBackOnlyAsRealDays) {
  EXPECT_EQ(CalendarDate::FromDateNumber(12172026), (CalendarDate{2026, 12, 17}));
  // January loses its leading zero, leaving seven digits.
  EXPECT_EQ(CalendarDate::FromDateNumber(1012027), (CalendarDate{2027, 1, 1}));
  EXPECT_EQ(CalendarDate::FromDateNumber(2292028), (CalendarDate{2028, 2, 29}));
  // Among these are 29 February of a common year, month 13, 32 January, day 0, and 170000, which
  // has neither month nor year.
  for (int bad : {0, -1, 2292027, 13012026, 1322026, 12002026, 170000}) {
    EXPECT_FALSE(CalendarDate::FromDateNumber(bad)) << bad;
  }
  EXPECT_FALSE((CalendarDate{0, 0, 0}).isValid());
}

}  // namespace
