#pragma once
// Where the day clock reads the device's time: universal time, a monotonic clock to run a
// fetched moment forward, and the device's time zone. The game uses DeviceClock; tests and the
// headless harness use ManualClock.
#include <chrono>

#include "daily/calendar_date.h"

namespace daily {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::chrono::sys_seconds now() const = 0;  // the device's clock, universal time
  // Never jumps when the device clock is set; runs a fetched moment forward.
  virtual std::chrono::steady_clock::time_point monotonic() const = 0;
  virtual LocalDateTime toLocal(std::chrono::sys_seconds moment) const = 0;
};

class DeviceClock final : public Clock {
 public:
  std::chrono::sys_seconds now() const override;
  std::chrono::steady_clock::time_point monotonic() const override;
  LocalDateTime toLocal(std::chrono::sys_seconds moment) const override;  // the system zone
};

// A clock that moves only when told, in a zone a fixed offset from universal time.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(std::chrono::sys_seconds start, std::chrono::minutes utcOffset = {})
      : now_(start), offset_(utcOffset) {}

  std::chrono::sys_seconds now() const override { return now_; }
  std::chrono::steady_clock::time_point monotonic() const override { return monotonic_; }
  LocalDateTime toLocal(std::chrono::sys_seconds moment) const override;

  // Time passes: both clocks move.
  void advance(std::chrono::seconds by) {
    now_ += by;
    monotonic_ += by;
  }
  // The player sets the device clock: only the device clock moves.
  void setDeviceTime(std::chrono::sys_seconds moment) { now_ = moment; }

 private:
  std::chrono::sys_seconds now_;
  std::chrono::steady_clock::time_point monotonic_{};
  std::chrono::minutes offset_;
};

// The calendar date and time of day of a moment written in some zone's local time.
LocalDateTime CivilTime(std::chrono::sys_seconds zonedMoment);

}  // namespace daily
