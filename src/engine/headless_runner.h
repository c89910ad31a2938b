#pragma once
// Steps an app with a fixed frame time (1/60 s by default): the test harness and any
// windowless run use it.
#include <functional>

#include "engine/app.h"

namespace engine {

class HeadlessRunner {
 public:
  static constexpr double kDefaultStep = 1.0 / 60.0;
  explicit HeadlessRunner(App& app, double step = kDefaultStep) : app_(app), step_(step) {}

  void runFrames(int frames);
  // Whole frames until at least `seconds` of real time have been stepped.
  void runFor(double seconds);
  // Steps until the predicate holds (checked before each frame); false on time-out.
  bool runUntil(const std::function<bool()>& predicate, double timeoutSeconds);
  double step() const { return step_; }

 private:
  App& app_;
  double step_;
};

}  // namespace engine
