#pragma once
// Calendar dates and local moments of the day clock, and their text forms.
#include <compare>
#include <optional>
#include <string>

namespace daily {

// A day on the calendar. Dates order by year, then month, then day, so December 2026 comes
// before January 2027 (the MMDDYYYY number of a date does not order that way).
struct CalendarDate {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31

  auto operator<=>(const CalendarDate&) const = default;
  bool isValid() const;  // a real day of the Gregorian calendar

  // The day clock's date number: month, day and year written one after the other and read as
  // one decimal number (12/17/2026 gives 12172026). Stored by the daily gift.
  int dateNumber() const;
  // Back from a date number; nullopt unless it names a real day.
  static std::optional<CalendarDate> FromDateNumber(int number);
};

// A moment on the device's local clock, to the second.
struct LocalDateTime {
  CalendarDate date;
  int hour = 0, minute = 0, second = 0;

  bool operator==(const LocalDateTime&) const = default;
  // "MM/dd/yyyy HH:mm:ss", e.g. "12/17/2026 18:07:58".
  std::string text() const;
  std::string dateText() const;  // the part before the space
  std::string timeText() const;  // the part after it
};

}  // namespace daily
