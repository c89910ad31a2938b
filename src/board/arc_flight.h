#pragma once
// The arc flight: coins, butterflies, rocket projectiles and shuffled letter buttons all travel
// along a circular arc from a start point to an end point in a fixed time. The maths is a pure
// function (PlanArc) so it can be checked on its own; FollowArc is the one routine every user
// runs, each with its own end action.
//
// Points are world positions (x and y only). The bend is a signed radius: positive bends put
// the circle's centre to the right of the direction of travel, negative ones to the left. A
// bend too small to reach the end point is raised to half the distance (a half circle).
#include <functional>

#include "engine/math.h"
#include "engine/routine.h"

namespace engine {
class View;
}

struct ArcPath {
  engine::Vec2 start, end;
  engine::Vec2 centre;
  float radius = 0;         // |bend| after the set-up (half the distance when it was too small)
  float bend = 0;           // the signed bend after the set-up
  float a0 = 0;             // angle of the start point seen from the centre (radians)
  float sweep = 0;          // signed turn from start to end, in [-pi, pi)
  bool degenerate = false;  // start and end coincide: the mover simply stays put

  // The point at progress p (0 = start, 1 = end of the sweep).
  engine::Vec2 at(float p) const;
};

ArcPath PlanArc(engine::Vec2 start, engine::Vec2 end, float bend);

// Moves `mover` along the arc, one step per frame, then places it at the end (world z 0) and
// runs onArrive. Start it on a behaviour that lives on the mover or one of its ancestors, so
// the flight stops when the mover goes away. A duration of 0 or less lands on the first frame
// after the start point. With reduced motion every flight takes half its time.
engine::Routine FollowArc(engine::View* mover, engine::Vec2 start, engine::Vec2 end, float bend,
                          float duration, std::function<void()> onArrive);
