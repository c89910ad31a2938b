#pragma once
// Sits on the bull's-eye mode's dimming panel: when the level the mode was opened on is left
// while the mode is still open (the back button during the mode, or a shot cut short), the
// mode's views are put away on the next level's first frame. Only the views: the new level's
// cells were reset by its own load, and its stored progress must not be touched.
#include <memory>

#include "engine/behaviour.h"

class MapManager;
class UIController;

class BoosterModeGuard : public engine::Behaviour {
 public:
  void onEnable() override;
  void update() override;
  bool isAnimating() const override { return false; }  // reacts to a new level only

  std::unique_ptr<Component> clone() const override { return cloneOf(*this); }

  // The board whose levels it watches and the controller whose mode views it puts away, set
  // by the scene builder; without a board it watches nothing.
  MapManager* board = nullptr;
  UIController* controller = nullptr;

 private:
  int generation_ = -1;
};
