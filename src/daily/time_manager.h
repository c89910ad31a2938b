#pragma once
// The day clock: today's date and time of day, from the Date header of one GET to the time
// source, or from the device clock when there is no address, no answer or no readable header.
// Until the first answer or fallback the clock is unset and nothing daily runs. It runs the
// daily day check 2 s after start (or as soon as the clock is set, if later), again whenever
// the local date changes while the game is open, and whenever the game asks (a player
// reaching level 12). Main thread only; answers arrive through the main-thread dispatcher.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "daily/calendar_date.h"
#include "daily/daily_check.h"
#include "engine/behaviour.h"
#include "engine/engine_context.h"
#include "engine/resources.h"

namespace engine {
class HttpClient;
class PrefsStore;
}  // namespace engine

namespace daily {

class Clock;

class TimeManager : public engine::Behaviour {
 public:
  static constexpr int kFetchTimeoutMs = 5000;
  static constexpr double kFirstCheckDelay = 2.0;  // seconds after start
  static constexpr double kDateWatchPeriod = 1.0;  // how often the local date is looked at

  // `resources` holds the daily level files (a day without one is logged once).
  TimeManager(engine::PrefsStore& store, engine::HttpClient& http, const Clock& clock,
              std::string timeSourceUrl,
              const engine::Resources& resources = engine::current().resources);
  ~TimeManager() override;

  // The text of the moment and its parts, as the last fetch left them.
  std::string timeData;              // "12/17/2026 18:07:58"
  std::string currentTime;           // "18:07:58"
  std::string currentDate;           // "12/17/2026"
  int day = 0, month = 0, year = 0;  // 0 while unset

  // engine lifecycle: start() is begin(), update() is tick() with the real time since the last
  // frame (a still window's rest included: the date is watched at its heartbeat frames). It
  // asks for frames of its own only until the first day check has run.
  void start() override;
  // Set before the scene starts: begin() waits for the caller (the privacy notice first).
  bool beginByHand = false;
  void update() override;
  bool isAnimating() const override { return firstCheckArmed_ && !firstCheckDone_; }

  // Logs that the clock is ready, fetches the time and arms the first day check.
  void begin();
  void tick(double realSeconds);

  // Fetches the time again; `done` runs on the main thread once the clock has been set from
  // this fetch's answer or fallback. A later fetch overwrites every field.
  void getTime(std::function<void()> done = {});

  // Runs the day check on today's date; does nothing on an unset clock.
  DayCheck CheckDailyPuzzle();

  bool isSet() const { return moment_.has_value(); }
  std::optional<CalendarDate> today() const;
  int getCurrentDateNow() const;  // the date number (12172026), 0 while unset
  std::string getCurrentTimeNow() const { return currentTime; }
  // This moment on the local clock, run on from the last fetch; nullopt while unset.
  std::optional<LocalDateTime> localNow() const;

  // Runs after every day check that ran on a set clock (the daily button and its badge follow
  // it); `result` says what the check did.
  std::function<void(DayCheck result)> onDayChecked;

 private:
  void applyAnswer(const std::optional<std::chrono::sys_seconds>& webMoment);
  void setMoment(std::chrono::sys_seconds utc, bool fromWeb);
  std::chrono::sys_seconds runningMoment() const;
  void watchDate();

  engine::PrefsStore& store_;
  engine::HttpClient& http_;
  const Clock& clock_;
  std::string url_;
  const engine::Resources& resources_;

  std::optional<LocalDateTime> moment_;
  // A web moment runs on from when it arrived by the monotonic clock, so setting the device
  // clock moves nothing; the device clock is read afresh.
  bool fromWeb_ = false;
  std::chrono::sys_seconds webMoment_{};
  std::chrono::steady_clock::time_point webArrival_{};

  bool firstCheckArmed_ = false, firstCheckDone_ = false;
  double sinceBegin_ = 0, sinceWatch_ = 0;
  std::optional<double> lastUpdate_;               // real time of the last update()
  std::optional<CalendarDate> missingFileLogged_;  // one log line per day without a puzzle
  // Answers that arrive after this manager is gone find the token expired.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace daily
