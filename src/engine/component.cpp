/*
 * Looks up the copies of cloned views and components, and passes a component's real on/off changes
 * to its view.
 */
#include "engine/component.h"

#include "engine/tween.h"
#include "engine/view.h"

namespace engine {

View* CloneMap::map(View* v) const {
  // A pointer that was never added comes back unchanged, so references leading elsewhere survive.
  auto it = views_.find(v);
  return it == views_.end() ? v : it->second;
}

Component* CloneMap::map(Component* c) const {
  auto it = components_.find(c);
  return it == components_.end() ? c : it->second;
}

Component::~Component() { tween::forgetTarget(this); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  View::noteChange();
  if (view_) view_->refreshLifecycle();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && view_ && view_->activeInHierarchy();
}

}  // namespace engine
