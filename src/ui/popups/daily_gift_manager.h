#pragma once
// Decides when the daily gift is due: at once on a first start, on every new calendar day, and
// again once the wait after the last claim has run out on the same day. The day and the time of
// day come from the day clock; "_timer" and "_date" hold the last claim. The countdown on the
// frame clock never pays by itself: when it runs out it asks the day clock afresh, and only that
// answer can bring the gift, so a fast frame rate or a device clock set forward cannot.
#include <functional>
#include <memory>

#include "engine/behaviour.h"

namespace rewards {
struct GiftCheck;
}

class DailyGiftManager : public engine::Behaviour {
 public:
  // The wait after a claim before the next gift on the same day.
  int hours = 6, minutes = 0, seconds = 0;

  // Enabled: due at once when never claimed, otherwise after a time check.
  void onEnable() override;
  void onDisable() override { checking_ = false; }  // the check's routine stops with it
  void update() override;
  bool isAnimating() const override { return false; }  // the countdown keeps nothing moving

  engine::Routine CheckTime();
  void updateTime();
  void configTimerSettings();
  // The claim: its moment becomes "_timer" and "_date" (in the caller's store step), and the
  // next wait starts from it.
  void rewardClicked();
  void validateTime();
  void setProgressWhereWeLeftOff();
  void BtnCloseOnClick();
  void claimReward(int x);

  int waitSeconds() const { return hours * 3600 + minutes * 60 + seconds; }
  // Opens the gift popup (default: the screen controller's ShowDailyGift).
  std::function<void()> showGift;

  bool _timerComplete = false;
  bool _timerIsReady = false;
  double _startTime = 0;      // seconds of the day of the last claim
  double _endTime = 0;        // the wait, seconds
  double _remainingTime = 0;  // seconds of the wait left
  float _value = 1.0f;        // fraction of the wait left: 1 just claimed, 0 due

 private:
  void show();
  bool checking_ = false;
};
