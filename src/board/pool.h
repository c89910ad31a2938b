#pragma once
// The game's object pool: a container's children are the pooled views, and a child is free
// while it is inactive. Nothing is ever destroyed by the pool, so cells, letter buttons and
// flying letters are reused from level to level.
#include "engine/behaviour.h"

namespace engine {
class View;
}

class Pool : public engine::Behaviour {
 public:
  // The one in the current game context; null while there is none.

  void awake() override;
  void onDestroy() override;

  // The first inactive child of container, activated; or, when every child is in use, a new
  // copy of templ made a child of container with scale 1. Works without a Pool instance too.
  static engine::View* GetObjInPool(const engine::View& templ, engine::View* container);
  // Deactivates every child of container.
  static void Recycle(engine::View* container);
};
