#include "board/pool.h"

#include "engine/view.h"

Pool* Pool::Ins = nullptr;

void Pool::awake() { Ins = this; }

void Pool::onDestroy() {
  if (Ins == this) Ins = nullptr;
}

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
