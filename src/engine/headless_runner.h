#pragma once
// Steps an app with a fixed frame time (1/60 s by default): the test harness and any
// windowless run use it. While it exists the main-thread queue runs in lockstep (see
// engine/main_thread_dispatcher.h): a frame does not pass a worker's promised answer, so a run
// comes out the same however busy the machine is.
#include <functional>

#include "engine/app.h"

namespace engine {

class HeadlessRunner {
 public:
  static constexpr double kDefaultStep = 1.0 / 60.0;
  explicit HeadlessRunner(App& app, double step = kDefaultStep);
  ~HeadlessRunner();
  HeadlessRunner(const HeadlessRunner&) = delete;
  HeadlessRunner& operator=(const HeadlessRunner&) = delete;

  void runFrames(int frames);
  // Whole frames until at least `seconds` of real time have been stepped.
  void runFor(double seconds);
  // Steps until the predicate holds (checked before each frame); false on time-out.
  bool runUntil(const std::function<bool()>& predicate, double timeoutSeconds);
  double step() const { return step_; }

 private:
  App& app_;
  double step_;
  bool lockstepBefore_;
};

}  // namespace engine
