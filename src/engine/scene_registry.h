#pragma once
// Internal: the live scene's tick lists, filled as components are awoken and emptied as they
// are destroyed, so each frame walks short lists instead of the whole tree.
//
// Every awoken component gets an order number (its awake order). `behaviours` holds them all,
// for the rare events (keys, pause, quit). The per-frame lists hold only components with
// frame work: behaviours that are enabled and active (their start and update), or that own
// routines or delayed calls, and animating components that are enabled and active. Both are
// kept sorted by order, so a frame visits them in exactly the order a walk over every
// behaviour would, however large the scene grows; entries whose work ended leave at prune().
#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;
class Component;
class View;

struct SceneAccess;

// Components sorted by awake order, visited in that order while the list may change under the
// visit: entries added behind the cursor are reached, removed ones are skipped.
class TickList {
 public:
  struct Entry {
    uint64_t order;
    Component* component;  // null once removed, until compact()
  };

  void insert(uint64_t order, Component* c);
  void erase(uint64_t order);
  void compact();
  void clear() { entries_.clear(); }
  const std::vector<Entry>& entries() const { return entries_; }

  // Calls fn for every entry awoken before the visit began (order < limit), in order.
  template <typename Fn>
  void forEach(uint64_t limit, Fn&& fn) {
    uint64_t next = 0;  // the smallest order not yet visited
    size_t i = 0;
    for (;;) {
      // An entry added or removed meanwhile moves the rest: find our place again.
      if (i >= entries_.size() || entries_[i].order < next ||
          (i > 0 && entries_[i - 1].order >= next))
        i = static_cast<size_t>(
            std::lower_bound(entries_.begin(), entries_.end(), next,
                             [](const Entry& e, uint64_t o) { return e.order < o; }) -
            entries_.begin());
      while (i < entries_.size() && !entries_[i].component) ++i;
      if (i >= entries_.size() || entries_[i].order >= limit) return;
      next = entries_[i].order + 1;
      Component* c = entries_[i].component;
      ++i;
      fn(*c);
    }
  }

 private:
  std::vector<Entry> entries_;
  bool holes_ = false;
};

class SceneRegistry {
 public:
  void add(Component* c);
  void remove(Component* c);
  void clear();

  // Slots may turn null while iterating (removed components); compact() drops them.
  std::vector<Behaviour*>& behaviours() { return behaviours_; }
  void compact();

  // The component may have frame work now (it was enabled, or got a routine or a delayed
  // call); components not yet awoken are looked at when they are.
  void noteWork(Component& c);
  // Drops entries with no frame work left (once per frame, after the last phase).
  void prune();

  // Visits the behaviours with frame work, or the animating components, that were awoken
  // before the visit began, in awake order.
  template <typename Fn>
  void forEachTicking(Fn&& fn) {
    ticking_.forEach(nextOrder_, [&fn](Component& c) { fn(asBehaviour(c)); });
  }
  template <typename Fn>
  void forEachAnimated(Fn&& fn) {
    animated_.forEach(nextOrder_, fn);
  }
  // How many behaviours and animating components the frame visits.
  size_t tickingCount() const { return ticking_.entries().size(); }
  size_t animatedCount() const { return animated_.entries().size(); }
  // Real seconds until some listed component has work by itself: 0 for the next frame (an
  // animation, a routine waiting a frame), the time to the soonest timed routine or delayed
  // call, infinity for none.
  double secondsUntilWork() const;

  std::vector<View*>& pendingDestroy() { return pendingDestroy_; }

 private:
  static Behaviour& asBehaviour(Component& c);
  static bool hasFrameWork(Behaviour& b);
  static bool animatesNow(Component& c);

  std::vector<Behaviour*> behaviours_;
  TickList ticking_;
  TickList animated_;
  std::vector<View*> pendingDestroy_;
  uint64_t nextOrder_ = 1;
  bool dirty_ = false;
};

}  // namespace engine

namespace engine {
// The running app's input router forgets views through this as they die.
void setViewGoneHook(void (*hook)(View*));
}  // namespace engine
