#pragma once
// Carries out what a clicked house ad card offers, once the ad has gone: the daily puzzle card
// opens the daily puzzle, the level packs card the level list, the free gift card the free
// gift popup. From a level in play the first two go back to the main screen first; the free
// gift opens over the level (from the main screen, over the current level once it is open).
// An offer that cannot be had right now (the daily puzzle before it unlocks, anything from the
// daily board) does nothing.
#include <string>

#include "engine/behaviour.h"

class HouseAdActions : public engine::Behaviour {
 public:
  // The game takes this long at most to reach the screen an offer starts from.
  static constexpr float kReachSeconds = 5.0f;

  void Carry(const std::string& action);
  // It only waits for screens; it never asks for frames of its own.
  bool isAnimating() const override { return false; }

 private:
  engine::Routine CRCarry(std::string action);

  engine::RoutineHandle carrying_;
};
