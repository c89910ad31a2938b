#include "board/arc_flight.h"

#include <cmath>

#include "engine/engine_context.h"
#include "engine/time.h"
#include "engine/view.h"
#include "game/accessibility.h"

namespace {
// The single-precision constants the flight is defined with.
constexpr float kFivePi = 15.707964f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.1415927f;
// Below this distance start and end count as the same point (no direction to bend from).
constexpr float kSamePoint = 1e-6f;
}  // namespace

engine::Vec2 ArcPath::at(float p) const {
  if (degenerate) return start;
  float a = a0 + p * sweep;
  return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
}

ArcPath PlanArc(engine::Vec2 start, engine::Vec2 end, float bend) {
  ArcPath path;
  path.start = start;
  path.end = end;
  engine::Vec2 d = end - start;
  float len = d.length();
  if (len < kSamePoint) {
    path.degenerate = true;
    path.centre = start;
    path.bend = bend;
    return path;
  }
  float r = bend;
  float radius = std::fabs(r);
  if (len > 2 * radius) {
    r = len / 2;
    radius = len / 2;
  }
  engine::Vec2 normal{d.y / len, -d.x / len};  // right of the direction of travel
  float sign = r < 0 ? -1.0f : 1.0f;
  // r*r - len*len/4 can come out a hair below zero when the bend was just raised.
  float under = r * r - len * len / 4;
  float h = sign * std::sqrt(under > 0 ? under : 0);
  path.centre = start + d / 2 + normal * h;
  path.radius = radius;
  path.bend = r;
  engine::Vec2 fromStart = start - path.centre;
  engine::Vec2 fromEnd = end - path.centre;
  path.a0 = std::atan2(fromStart.y, fromStart.x);
  float a1 = std::atan2(fromEnd.y, fromEnd.x);
  path.sweep = std::fmod(a1 - path.a0 + kFivePi, kTwoPi) - kPi;
  return path;
}

engine::Routine FollowArc(engine::View* mover, engine::Vec2 start, engine::Vec2 end, float bend,
                          float duration, std::function<void()> onArrive) {
  ArcPath path = PlanArc(start, end, bend);
  duration = accessibility::FlightTime(duration);
  float p = 0;
  while (p < 1) {
    engine::Vec2 at = path.at(p);
    mover->setWorldPosition({at.x, at.y, 0});
    p = duration > 0 ? p + engine::current().time.deltaTime() / duration : 1;
    co_await engine::nextFrame();
  }
  mover->setWorldPosition({end.x, end.y, 0});
  if (onArrive) onArrive();
}
