/*
 * Starts one arc flight that ends by destroying the view.
 */
#include "board/trajectory.h"

#include "board/arc_flight.h"
#include "engine/engine_context.h"
#include "engine/random.h"
#include "engine/view.h"

// Set both positions before this runs; they are read here.
void Trajectory::start() {
  engine::View* self = view();
  float bend = engine::current().random.range(-4.0f, 4.0f);
  startRoutine(
      FollowArc(self, startPos.xy(), endPos.xy(), bend, 1.0f, [self] { self->destroy(); }));
}
