/*
 * Checks dates, packs them into one decimal number and back, and prints dates and times.
 */
#include "daily/calendar_date.h"

#include <chrono>
#include <cstdio>

namespace daily {

bool CalendarDate::isValid() const {
  if (year < 1 || year > 9999) return false;
  const std::chrono::year_month_day ymd{std::chrono::year(year),
                                        std::chrono::month(static_cast<unsigned>(month)),
                                        std::chrono::day(static_cast<unsigned>(day))};
  // ok() rejects days such as 30 February. The range tests use the raw ints, since chrono's month
  // and day may keep only the low bits of a larger value: 257 could otherwise pass as month 1.
  return month >= 1 && month <= 12 && day >= 1 && ymd.ok();
}

int CalendarDate::dateNumber() const { return (month * 100 + day) * 10000 + year; }

std::optional<CalendarDate> CalendarDate::FromDateNumber(int number) {
  if (number <= 0) return std::nullopt;
  // The month has one or two digits, the day and the year always two and four.
  const CalendarDate date{number % 10000, number / 1000000, number / 10000 % 100};
  // For example, 1052026 splits into year 2026, month 1, day 5, while 2302026 gives 30 February
  // and stops here.
  if (!date.isValid()) return std::nullopt;
  return date;
}

std::string LocalDateTime::dateText() const {
  char text[40];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.month, date.day, date.year);
  return text;
}

std::string LocalDateTime::timeText() const {
  char text[40];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour, minute, second);
  return text;
}

std::string LocalDateTime::text() const { return dateText() + " " + timeText(); }

}  // namespace daily
