/*
 * Keeps a scaled game clock and a real one: advance() moves both and counts a frame, while rest()
 * moves both and leaves the deltas and the frame number alone.
 */
#include "engine/time.h"

#include <algorithm>
#include <limits>

namespace engine {

void Time::advance(double realDelta) {
  if (!(realDelta > 0)) realDelta = 0;  // also catches NaN
  unscaledDelta_ = realDelta;
  // The cap comes before the scale: a 2 s stall at scale 0.5 steps 1/3 * 0.5, about 0.167 s.
  delta_ = std::min(realDelta, static_cast<double>(kMaxDeltaTime)) * timeScale_;
  time_ += delta_;
  realtime_ += realDelta;
  ++frame_;
}

void Time::rest(double seconds) {
  if (!(seconds > 0)) return;
  time_ += seconds * timeScale_;
  realtime_ += seconds;
}

double Time::realSecondsUntil(double gameTime) const {
  const double left = gameTime - time_;
  if (left <= kEpsilon) return 0;
  return timeScale_ > 0 ? left / timeScale_ : std::numeric_limits<double>::infinity();
}

void Time::reset() {
  delta_ = unscaledDelta_ = time_ = realtime_ = 0;
  frame_ = 0;
  timeScale_ = 1;
}

}  // namespace engine
