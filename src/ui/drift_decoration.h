#pragma once
// A level decoration that keeps its children drifting: snowflakes, petals, leaves or motes
// fall slowly, sway sideways and come back in at the top, so a member's picture feels alive
// without drawing anything new each frame.
#include "engine/component.h"
#include "engine/math.h"

class DriftDecoration : public engine::Component {
 public:
  float fallSpeed = 60;  // layout units per second, scaled per child by its own size
  float sway = 24;       // sideways amplitude
  float height = 1920;   // the band the children fall through, centred on the view
  float spin = 0;        // degrees per second

  bool animates() const override { return true; }
  void animate(float deltaTime, float unscaledDeltaTime) override;
  std::unique_ptr<engine::Component> clone() const override { return cloneOf(*this); }

 private:
  float time_ = 0;
};
