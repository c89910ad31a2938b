/*
 * Lends out a container's children, tracking use only by their active flag.
 */
#include "board/pool.h"

#include "engine/view.h"
#include "game/game_context.h"

void Pool::awake() { GameContext::current().pool = this; }

// A newer Pool may have registered since; its entry must stay.
void Pool::onDestroy() {
  if (GameContext::current().pool == this) GameContext::current().pool = nullptr;
}

// Reused children are not rescaled here; those awaiting destruction are skipped.
engine::View* Pool::GetObjInPool(const engine::View& templ, engine::View* container) {
  for (const auto& child : container->children()) {
    if (!child->activeSelf() && !child->isPendingDestroy()) {
      child->setActive(true);
      return child.get();
    }
  }
  engine::View* made = engine::View::instantiate(templ, container);
  made->setActive(true);
  made->setScale(1.0f);
  return made;
}

void Pool::Recycle(engine::View* container) {
  for (const auto& child : container->children()) child->setActive(false);
}
