#pragma once
// The rocket projectile: flies itself along the arc from startPos to endPos (x and y only)
// with a random bend in [-4, 4] over 1 s, starting on its first frame, and destroys its view
// on arrival. trajectoryHeight and isFly are carried for the launcher; the flight reads
// neither.
#include <memory>

#include "engine/behaviour.h"
#include "engine/math.h"

class Trajectory : public engine::Behaviour {
 public:
  void start() override;

  std::unique_ptr<Component> clone() const override { return cloneOf(*this); }

  engine::Vec3 startPos{0, 0, 0};
  engine::Vec3 endPos{0, 0, 10};
  float trajectoryHeight = 5;
  bool isFly = false;
};
