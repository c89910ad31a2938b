#pragma once
// The base of everything attached to a view: widgets (Image, Text, Button, ...) and the game's
// behaviours. A component belongs to exactly one view and dies with it.
//
// Lifecycle, as the scene sees it (the engine calls these; game code overrides them):
//   awake      once, when the component first sits in the live scene (under App's root) with its
//              view active in the hierarchy; field wiring done by the scene builder is complete.
//   onEnable   each time it becomes enabled and active in the hierarchy (after awake).
//   onDisable  each time that stops (view hidden, component disabled, or before destruction).
//   onDestroy  once, when its view is destroyed, if it was ever awoken.
// Scene builders build a subtree detached (or under an inactive view), wire the fields, then
// attach it: awake and onEnable run at attach time, like a scene load.
#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/notification.h"

namespace engine {

class View;
class Component;

// Maps the views and components of a template to their copies while a subtree is cloned, so a
// clone's references into its own subtree point into the copy. References that lead outside
// the template are kept as they are.
class CloneMap {
 public:
  void add(const View* from, View* to) { views_[from] = to; }
  void add(const Component* from, Component* to) { components_[from] = to; }
  View* map(View* v) const;
  Component* map(Component* c) const;
  template <typename T>
  void remap(T*& ptr) const {
    if constexpr (std::is_base_of_v<View, T>) {
      ptr = map(ptr);
    } else {
      ptr = static_cast<T*>(map(static_cast<Component*>(ptr)));
    }
  }
  template <typename T>
  void remap(std::vector<T*>& list) const {
    for (auto& p : list) remap(p);
  }

 private:
  std::unordered_map<const View*, View*> views_;
  std::unordered_map<const Component*, Component*> components_;
};

// A button's listeners (onClick, ...).
using Callback = Notification<>;

class Component {
 public:
  virtual ~Component();
  Component& operator=(const Component&) = delete;

  View* view() const { return view_; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled and its view active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Lifecycle hooks (see the top of this file).
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

  // Copy for View::instantiate; nullptr means "not cloneable" and the clone goes without it.
  // A component writes `return cloneOf(*this);` and, when it holds references into its own
  // subtree, overrides remapReferences.
  virtual std::unique_ptr<Component> clone() const { return nullptr; }
  virtual void remapReferences(const CloneMap&) {}

  // Engine widgets that animate themselves (animator, particles, layouts, scrolling) tick in
  // the animation phase of the frame while active and enabled; see engine/app.h.
  virtual bool animates() const { return false; }
  virtual void animate(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
  // Whether the next frame may change the picture through this component alone, with nothing
  // else moving: a playing clip, live particles, a scrolling list, an update() driven by the
  // clock. A component that only follows other state (its work changes nothing once settled)
  // says false, so a still screen lets the window sleep; the engine still runs it on every
  // frame that does happen. Asked of animating components and of behaviours that override
  // update().
  virtual bool isAnimating() const { return true; }

 protected:
  Component() = default;
  // Copies the enabled flag only: a copy starts unattached and not yet awoken.
  Component(const Component& other) : enabled_(other.enabled_) {}
  template <typename T>
  static std::unique_ptr<Component> cloneOf(const T& self) {
    return std::make_unique<T>(self);
  }

 private:
  friend class View;
  friend struct SceneAccess;
  View* view_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledNotified_ = false;  // onEnable called and onDisable not yet
  bool destroyed_ = false;        // onDestroy called
  bool registered_ = false;       // in the scene's tick lists
  bool ticking_ = false;          // in the scene's list of behaviours with frame work
  bool animListed_ = false;       // in the scene's list of enabled animating components
  uint64_t order_ = 0;            // awake order: the order every frame phase visits them in
};

}  // namespace engine
