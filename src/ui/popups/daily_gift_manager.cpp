#include "ui/popups/daily_gift_manager.h"

#include <optional>
#include <string>

#include "daily/time_manager.h"
#include "engine/engine_context.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/time.h"
#include "engine/view.h"
#include "game/game_context.h"
#include "ui/rewards/daily_gift_rules.h"
#include "ui/ui_controller.h"

namespace {

engine::PrefsStore& prefs() { return engine::current().prefs; }

// A missing clock and an unknown time give the same empty result, so callers have one case to
// handle.
std::optional<daily::LocalDateTime> clockNow() {
  const daily::TimeManager* clock = GameContext::current().timeManager;
  return clock ? clock->localNow() : std::nullopt;
}

// 14:30:05 gives 50400 + 1800 + 5 = 52205.
int secondsOfDay(const daily::LocalDateTime& t) { return t.hour * 3600 + t.minute * 60 + t.second; }

}  // namespace

void DailyGiftManager::onEnable() {
  if (prefs().getString("_timer").empty()) {
    engine::log::plain("==> Enableing button");
    show();
    return;
  }
  startRoutine(CheckTime());
}

engine::Routine DailyGiftManager::CheckTime() {
  daily::TimeManager* clock = GameContext::current().timeManager;
  // One check at a time. onDisable clears the flag too, because a stopped routine never reaches
  // the line below that does.
  if (!clock || checking_) co_return;
  checking_ = true;
  // The answer may come after this routine is gone; the flag it sets lives on its own.
  auto answered = std::make_shared<bool>(false);
  clock->getTime([answered] { *answered = true; });
  // Polled frame by frame: the answer often comes at once (no time source), and a waiting
  // routine should not outlive its own flag.
  while (!*answered) co_await engine::nextFrame();
  checking_ = false;
  updateTime();
  engine::log::plain("==> Time check complete!");
}

void DailyGiftManager::updateTime() {
  const std::optional<daily::LocalDateTime> now = clockNow();
  if (!now) return;
  const std::string timer = prefs().getString("_timer");
  // The standby mark is not a time of day, so it is replaced before anything is compared. The wait
  // then counts from this moment, not from the claim.
  if (timer == rewards::kTimerStandby) {
    // A claim made while the clock was not yet set: it is dated now.
    engine::PrefsStore::Step step = prefs().beginStep();
    prefs().setString("_timer", now->timeText());
    prefs().setInt("_date", now->date.dateNumber());
    engine::log::plain("Day had passed - configuring now");
    configTimerSettings();
    return;
  }
  if (timer.empty()) {
    engine::log::plain("Day had passed - configuring now");
    configTimerSettings();
    return;
  }
  const rewards::GiftCheck check = rewards::CheckGift(timer, prefs().getInt("_date"), now->date,
                                                      secondsOfDay(*now), waitSeconds());
  // A new day brings the gift whatever is left of the wait: a claim at 23:50 does not hold it back
  // at 00:10.
  if (check.newDay) {
    engine::log::plain("Day has passed");
    _timerIsReady = false;
    show();
  } else if (check.due == rewards::GiftDue::ClockBehind) {
    // The clock went back past the last claim: nothing until the calendar reaches it again.
    engine::log::plain("error with date");
    _timerIsReady = false;
  } else {
    engine::log::plain("Same Day - configuring now");
    configTimerSettings();
  }
}

void DailyGiftManager::configTimerSettings() {
  const std::optional<daily::LocalDateTime> now = clockNow();
  if (!now) return;
  const std::string timer = prefs().getString("_timer");
  const rewards::GiftCheck check = rewards::CheckGift(timer, prefs().getInt("_date"), now->date,
                                                      secondsOfDay(*now), waitSeconds());
  // A stored time that cannot be parsed counts as midnight here.
  _startTime = rewards::ParseTimeOfDay(timer).value_or(0);
  _endTime = waitSeconds();
  _remainingTime = check.remaining;
  _value = check.value;
  engine::log::plain("total " + std::to_string(waitSeconds()));
  if (check.due == rewards::GiftDue::Now) {
    _timerComplete = true;
    _timerIsReady = false;
    show();
  } else {
    _timerComplete = false;
    // Only a gift due later lets update count; any other answer leaves the countdown off.
    _timerIsReady = check.due == rewards::GiftDue::Later;
  }
}

void DailyGiftManager::update() {
  if (!_timerIsReady || _timerComplete || prefs().getString("_timer").empty()) return;
  if (_endTime > 0) _value -= engine::current().time.deltaTime() / static_cast<float>(_endTime);
  if (_endTime <= 0 || _value <= 0) {
    _timerComplete = true;
    validateTime();
  }
}

void DailyGiftManager::rewardClicked() {
  // Both flags go down so that update stays idle until the new check has set the countdown.
  _timerIsReady = false;
  _timerComplete = false;
  // Dated at the claim itself, so quitting before the next time check cannot move it.
  if (const std::optional<daily::LocalDateTime> now = clockNow()) {
    engine::PrefsStore::Step step = prefs().beginStep();
    prefs().setString("_timer", now->timeText());
    prefs().setInt("_date", now->date.dateNumber());
  } else {
    // With no clock time the claim is only marked and "_date" stays as it was; updateTime fills in
    // both once the time is known.
    prefs().setString("_timer", rewards::kTimerStandby);
  }
  // While disabled no routine starts; the next onEnable makes the check, as "_timer" is no longer
  // empty.
  if (isActiveAndEnabled()) startRoutine(CheckTime());
}

void DailyGiftManager::validateTime() {
  engine::log::plain("==> Validating time to make sure no speed hack!");
  if (isActiveAndEnabled()) startRoutine(CheckTime());
}

void DailyGiftManager::setProgressWhereWeLeftOff() {
  _value = _endTime > 0 ? static_cast<float>(_remainingTime / _endTime) : 0.0f;
}

void DailyGiftManager::BtnCloseOnClick() { view()->setActive(false); }

// Only logs; the popup pays the reward through UIController.
void DailyGiftManager::claimReward(int x) {
  engine::log::plain("YOU EARN " + std::to_string(x) + " REWARDS");
}

void DailyGiftManager::show() {
  // A set showGift replaces the controller's popup rather than adding to it.
  if (showGift) {
    showGift();
  } else if (UIController* ui = UIController::Ins()) {
    ui->ShowDailyGift();
  }
}
