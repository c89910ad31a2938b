#pragma once
// A level decoration that keeps its children drifting: snowflakes, petals, leaves or motes
// fall slowly, sway sideways and come back in at the top, so a member's picture feels alive
// without drawing anything new each frame. The drift runs while the player is about (for
// kDriftSeconds after the level shows or after the last touch or key) and then rests where it
// is, so a level left alone costs nothing; the next touch sets it going again. With reduced
// motion it never drifts.
#include "engine/component.h"
#include "engine/math.h"

class DriftDecoration : public engine::Component {
 public:
  static constexpr float kDriftSeconds = 12;

  float fallSpeed = 60;  // layout units per second, scaled per child by its own size
  float sway = 24;       // sideways amplitude
  float height = 1920;   // the band the children fall through, centred on the view
  float spin = 0;        // degrees per second

  void onEnable() override { quiet_ = 0; }
  bool animates() const override { return true; }
  void animate(float deltaTime, float unscaledDeltaTime) override;
  // With reduced motion the decoration stands still (and costs no frames).
  bool isAnimating() const override;
  std::unique_ptr<engine::Component> clone() const override { return cloneOf(*this); }

 private:
  float time_ = 0;
  float quiet_ = 0;  // seconds of frames without input
};
