#include "engine/scene_registry.h"

#include <algorithm>

#include "engine/behaviour.h"
#include "engine/engine_context.h"

namespace engine {

SceneRegistry& SceneRegistry::instance() { return EngineContext::current().scenes; }

void SceneRegistry::add(Component* c) {
  if (auto* b = dynamic_cast<Behaviour*>(c)) behaviours_.push_back(b);
  if (c->animates()) animated_.push_back(c);
}

void SceneRegistry::remove(Component* c) {
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    auto it = std::find(behaviours_.begin(), behaviours_.end(), b);
    if (it != behaviours_.end()) *it = nullptr, dirty_ = true;
  }
  auto it = std::find(animated_.begin(), animated_.end(), c);
  if (it != animated_.end()) *it = nullptr, dirty_ = true;
}

void SceneRegistry::compact() {
  if (!dirty_) return;
  std::erase(behaviours_, nullptr);
  std::erase(animated_, nullptr);
  dirty_ = false;
}

void SceneRegistry::clear() {
  behaviours_.clear();
  animated_.clear();
  pendingDestroy_.clear();
  dirty_ = false;
}

}  // namespace engine
