#pragma once
// Keeps the game's day clock alive and in the game context: the clock it reads the device's
// time from, and the context slot pointing at the TimeManager on the same view.
#include <memory>

#include "engine/behaviour.h"

namespace daily {
class Clock;
class TimeManager;
}  // namespace daily

class DayClockSlot : public engine::Behaviour {
 public:
  DayClockSlot(std::shared_ptr<const daily::Clock> clock, daily::TimeManager* manager);
  ~DayClockSlot() override;

  void awake() override;
  void onDestroy() override;

 private:
  void leave();
  std::shared_ptr<const daily::Clock> clock_;
  daily::TimeManager* manager_;
};
