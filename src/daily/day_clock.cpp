/*
 * Splits moments into a calendar date and a time of day. The manual clock adds its fixed offset
 * and uses the plain split; the device clock asks the system for the local time and falls back to
 * that split when this fails.
 */
#include "daily/day_clock.h"

#include <ctime>

namespace daily {

LocalDateTime CivilTime(std::chrono::sys_seconds zonedMoment) {
  using namespace std::chrono;
  // floor goes to the earlier day even before 1970, so the remainder is never negative: one second
  // before the epoch is 31 December 1969, 23:59:59.
  const sys_days days = floor<std::chrono::days>(zonedMoment);
  const year_month_day ymd{days};
  const hh_mm_ss clock{zonedMoment - days};
  return LocalDateTime{{static_cast<int>(ymd.year()), static_cast<int>(unsigned(ymd.month())),
                        static_cast<int>(unsigned(ymd.day()))},
                       static_cast<int>(clock.hours().count()),
                       static_cast<int>(clock.minutes().count()),
                       static_cast<int>(clock.seconds().count())};
}

std::chrono::sys_seconds DeviceClock::now() const {
  return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

std::chrono::steady_clock::time_point DeviceClock::monotonic() const {
  return std::chrono::steady_clock::now();
}

LocalDateTime DeviceClock::toLocal(std::chrono::sys_seconds moment) const {
  const std::time_t t = static_cast<std::time_t>(moment.time_since_epoch().count());
  std::tm local{};
  if (!localtime_r(&t, &local)) return CivilTime(moment);  // no zone known: universal time
  // tm counts years from 1900 and months from 0. Its seconds can reach 60 on a leap second, which
  // becomes 59.
  return LocalDateTime{{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday},
                       local.tm_hour,
                       local.tm_min,
                       local.tm_sec < 60 ? local.tm_sec : 59};
}

LocalDateTime ManualClock::toLocal(std::chrono::sys_seconds moment) const {
  return CivilTime(moment + offset_);
}

}  // namespace daily
