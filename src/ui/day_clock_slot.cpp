/*
 * Publishes a TimeManager in the game context when the view awakes, and withdraws it on teardown
 * only if the context still points at that same manager.
 */
#include "ui/day_clock_slot.h"

#include "daily/day_clock.h"
#include "daily/time_manager.h"
#include "game/game_context.h"

DayClockSlot::DayClockSlot(std::shared_ptr<const daily::Clock> clock, daily::TimeManager* manager)
    : clock_(std::move(clock)), manager_(manager) {}

DayClockSlot::~DayClockSlot() { leave(); }

void DayClockSlot::awake() { GameContext::current().timeManager = manager_; }

void DayClockSlot::onDestroy() { leave(); }

void DayClockSlot::leave() {
  GameContext& game = GameContext::current();
  if (game.timeManager == manager_) game.timeManager = nullptr;
}
