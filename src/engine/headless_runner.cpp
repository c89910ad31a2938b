/*
 * Drives an app with a fixed frame time, turning each duration into a whole number of steps.
 */
#include "engine/headless_runner.h"

#include <cmath>

#include "engine/engine_context.h"
#include "engine/main_thread_dispatcher.h"

namespace engine {

HeadlessRunner::HeadlessRunner(App& app, double step)
    : app_(app), step_(step), lockstepBefore_(engine::current().dispatcher.lockstep()) {
  engine::current().dispatcher.setLockstep(true);
}

HeadlessRunner::~HeadlessRunner() { engine::current().dispatcher.setLockstep(lockstepBefore_); }

void HeadlessRunner::runFrames(int frames) {
  for (int i = 0; i < frames; ++i) app_.step(step_);
}

void HeadlessRunner::runFor(double seconds) {
  if (!(seconds > 0)) return;
  // The small subtraction absorbs rounding: a quotient of 6.0000001 gives 6 frames, while 6.5
  // still gives 7.
  runFrames(static_cast<int>(std::ceil(seconds / step_ - 1e-6)));
}

bool HeadlessRunner::runUntil(const std::function<bool()>& predicate, double timeoutSeconds) {
  const int maxFrames = static_cast<int>(std::ceil(timeoutSeconds / step_ - 1e-6));
  for (int i = 0; i < maxFrames; ++i) {
    if (predicate()) return true;
    app_.step(step_);
  }
  // Looks once more, so a condition met by the last frame counts and a zero timeout still gets one
  // check.
  return predicate();
}

}  // namespace engine
