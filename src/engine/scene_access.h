/*
 * Hands out references to private fields of components and behaviours, so code such as the scene
 * registry can read and write lifecycle state in place.
 */
#pragma once
// Internal: the engine's door into the private lifecycle state of components and behaviours.
#include "engine/behaviour.h"
#include "engine/component.h"

namespace engine {

struct SceneAccess {
  static bool& awoken(Component& c) { return c.awoken_; }
  static bool& enabledNotified(Component& c) { return c.enabledNotified_; }
  static bool& destroyed(Component& c) { return c.destroyed_; }
  static bool& registered(Component& c) { return c.registered_; }
  static bool& ticking(Component& c) { return c.ticking_; }
  static bool& animListed(Component& c) { return c.animListed_; }
  // The sort key of the tick lists; changing it while the component is listed would keep erase()
  // from finding its entry.
  static uint64_t& order(Component& c) { return c.order_; }
  static bool& updates(Behaviour& b) { return b.updates_; }
  static void setView(Component& c, View* v) { c.view_ = v; }
  static bool& started(Behaviour& b) { return b.started_; }
  static RoutineSet& routines(Behaviour& b) { return b.routines_; }
  static InvokeList& invokes(Behaviour& b) { return b.invokes_; }
};

}  // namespace engine
