/*
 * Turns a time source's Date header, or the device clock when that fails, into a local date, and
 * runs the daily check when that date calls for it. getTime() hands its answer to applyAnswer(),
 * which keeps what is needed to run the moment on, and setMoment() then fills the public fields.
 * Ticks release the delayed first check and look for a new local date. Until that first check has
 * run, a date change only updates the fields; afterwards setMoment() starts the check itself.
 */
#include "daily/time_manager.h"

#include "daily/daily_levels.h"
#include "daily/day_clock.h"
#include "daily/http_date.h"
#include "engine/engine_context.h"
#include "engine/http_client.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/time.h"

namespace daily {

TimeManager::TimeManager(engine::PrefsStore& store, engine::HttpClient& http, const Clock& clock,
                         std::string timeSourceUrl, const engine::Resources& resources)
    : store_(store),
      http_(http),
      clock_(clock),
      url_(std::move(timeSourceUrl)),
      resources_(resources) {}

TimeManager::~TimeManager() = default;

void TimeManager::start() {
  if (!beginByHand) begin();
}
void TimeManager::update() {
  // The first frame has no earlier reading to subtract, so it counts the engine's unscaled frame
  // time instead.
  const double now = engine::current().time.realtimeAsDouble();
  tick(lastUpdate_ ? now - *lastUpdate_ : engine::current().time.unscaledDeltaTime());
  lastUpdate_ = now;
}

void TimeManager::begin() {
  engine::log::plain("TimeManager script is Ready.");
  sinceBegin_ = 0;
  // Even a clock set at once by getTime() waits for tick() to reach the delay. firstCheckDone_ is
  // not reset, so a second begin() fetches again without repeating the first check.
  firstCheckArmed_ = true;
  getTime();
}

void TimeManager::tick(double realSeconds) {
  if (realSeconds > 0) {
    sinceBegin_ += realSeconds;
    sinceWatch_ += realSeconds;
  }
  // The first check waits for both its delay and a set clock.
  if (firstCheckArmed_ && !firstCheckDone_ && isSet() && sinceBegin_ >= kFirstCheckDelay) {
    firstCheckDone_ = true;
    CheckDailyPuzzle();
  }
  if (sinceWatch_ >= kDateWatchPeriod) {
    // Back to zero rather than down by one period: a 5 s gap between frames gives one look at the
    // date, not five.
    sinceWatch_ = 0;
    watchDate();
  }
}

void TimeManager::getTime(std::function<void()> done) {
  if (url_.empty()) {
    engine::log::plain("no time source set; using the device clock");
    applyAnswer(std::nullopt);
    if (done) done();
    return;
  }
  engine::log::plain("connecting to php");
  std::weak_ptr<int> alive = alive_;
  http_.get(url_, kFetchTimeoutMs,
            [this, alive, done = std::move(done)](const engine::HttpResponse& response) {
              if (alive.expired()) return;
              std::optional<std::chrono::sys_seconds> moment;
              if (!response.error.empty()) {
                engine::log::plain("Error");
                engine::log::warning("time source: " + response.error + "; using the device clock");
              } else {
                engine::log::plain("got the php information");
                const auto header = response.header("date");
                if (header) moment = ParseHttpDate(*header);
                if (!moment) {
                  engine::log::warning(
                      header ? "time source: unreadable date header '" + header->substr(0, 64) + "'"
                             : std::string("time source: the answer has no date header"));
                  engine::log::plain("using the device clock");
                }
              }
              applyAnswer(moment);
              if (done) done();
            });
}

// A fallback after an earlier web answer moves the clock over to the device: fromWeb_ goes false
// and the stored web pair is no longer read.
void TimeManager::applyAnswer(const std::optional<std::chrono::sys_seconds>& webMoment) {
  if (webMoment) {
    webMoment_ = *webMoment;
    webArrival_ = clock_.monotonic();
    setMoment(*webMoment, true);
  } else {
    setMoment(clock_.now(), false);
  }
}

void TimeManager::setMoment(std::chrono::sys_seconds utc, bool fromWeb) {
  // Must be read before moment_ is overwritten, or the comparison below would find the new date
  // equal to itself and miss the change.
  const std::optional<CalendarDate> before = today();
  fromWeb_ = fromWeb;
  const LocalDateTime local = clock_.toLocal(utc);
  moment_ = local;
  timeData = local.text();
  engine::log::plain(timeData);
  currentDate = local.dateText();
  currentTime = local.timeText();
  engine::log::plain("The date is : " + currentDate);
  engine::log::plain("The time is : " + currentTime);
  month = local.date.month;
  day = local.date.day;
  year = local.date.year;
  engine::log::plain("CurTime" + currentTime);
  // A later fetch that lands on another day is a day change like midnight.
  if (firstCheckDone_ && before && *before != local.date) CheckDailyPuzzle();
}

std::chrono::sys_seconds TimeManager::runningMoment() const {
  if (!fromWeb_) return clock_.now();
  // Whole seconds only: a web moment of 18:07:58 that arrived 2.9 s ago gives 18:08:00.
  const auto elapsed = std::chrono::floor<std::chrono::seconds>(clock_.monotonic() - webArrival_);
  return webMoment_ + elapsed;
}

void TimeManager::watchDate() {
  if (!isSet()) return;
  const std::chrono::sys_seconds now = runningMoment();
  if (clock_.toLocal(now).date == moment_->date) return;
  engine::log::plain("the local date changed");
  setMoment(now, fromWeb_);
  // Before the first check the date only moves on; that check reads it when due.
}

std::optional<CalendarDate> TimeManager::today() const {
  if (!moment_) return std::nullopt;
  return moment_->date;
}

std::optional<LocalDateTime> TimeManager::localNow() const {
  if (!moment_) return std::nullopt;
  return clock_.toLocal(runningMoment());
}

int TimeManager::getCurrentDateNow() const { return moment_ ? moment_->date.dateNumber() : 0; }

DayCheck TimeManager::CheckDailyPuzzle() {
  const DayCheck result = daily::CheckDailyPuzzle(store_, today());
  if (result == DayCheck::Unset) return result;
  if (result == DayCheck::Behind)
    engine::log::warning("the date is before the prepared daily puzzle's; nothing prepared");
  // The marker is set only when reading fails, so a day with a readable file is read again at each
  // check that is not Locked, while a day without one is tried once.
  if (result != DayCheck::Locked && missingFileLogged_ != today()) {
    std::string why;
    if (!ReadDailyLevels(resources_, *today(), &why)) {
      engine::log::warning("no daily puzzle today: " + why);
      missingFileLogged_ = today();
    }
  }
  if (onDayChecked) onDayChecked(result);
  return result;
}

}  // namespace daily
