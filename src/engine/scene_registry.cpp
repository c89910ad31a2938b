/*
 * Keeps the components that need attention in lists sorted by awake order. add() numbers a
 * component and passes it to noteWork(), which lists it once it has work, and prune() or remove()
 * takes it off again. Flags reached through SceneAccess mirror membership in each list, so flag
 * and list must change together. Removal only blanks a slot, which lets a list be walked while it
 * changes; compact() and prune() close the gaps later.
 */
#include "engine/scene_registry.h"

#include <algorithm>
#include <limits>

#include "engine/behaviour.h"
#include "engine/engine_context.h"
#include "engine/scene_access.h"

namespace engine {

namespace {
bool byOrder(const TickList::Entry& e, uint64_t order) { return e.order < order; }
}  // namespace

// Usually appends, but a component whose work returns goes back to its old place: 5 put into 3, 8
// gives 3, 5, 8. No order ever appears twice.
void TickList::insert(uint64_t order, Component* c) {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), order, byOrder);
  if (it != entries_.end() && it->order == order) {
    it->component = c;  // a removed slot taken again before compact()
    return;
  }
  entries_.insert(it, Entry{order, c});
}

void TickList::erase(uint64_t order) {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), order, byOrder);
  if (it != entries_.end() && it->order == order && it->component) {
    // The order number stays in the blank slot, so the binary searches still work before
    // compact().
    it->component = nullptr;
    holes_ = true;
  }
}

void TickList::compact() {
  if (!holes_) return;
  std::erase_if(entries_, [](const Entry& e) { return !e.component; });
  holes_ = false;
}

// The unchecked cast holds because noteWork() puts a component into ticking_ only after its
// dynamic_cast to Behaviour succeeded.
Behaviour& SceneRegistry::asBehaviour(Component& c) { return static_cast<Behaviour&>(c); }

void SceneRegistry::add(Component* c) {
  // Must come before noteWork(), which uses the number as the sort key.
  SceneAccess::order(*c) = nextOrder_++;
  if (auto* b = dynamic_cast<Behaviour*>(c)) behaviours_.push_back(b);
  noteWork(*c);
}

void SceneRegistry::remove(Component* c) {
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    auto it = std::find(behaviours_.begin(), behaviours_.end(), b);
    if (it != behaviours_.end()) *it = nullptr, dirty_ = true;
  }
  if (SceneAccess::ticking(*c)) ticking_.erase(SceneAccess::order(*c));
  if (SceneAccess::animListed(*c)) animated_.erase(SceneAccess::order(*c));
  SceneAccess::ticking(*c) = SceneAccess::animListed(*c) = false;
}

// Routines and delayed calls count even while the behaviour is disabled; starting and updating
// need it enabled.
bool SceneRegistry::hasFrameWork(Behaviour& b) {
  return (SceneAccess::enabledNotified(b) &&
          (!SceneAccess::started(b) || SceneAccess::updates(b))) ||
         !SceneAccess::routines(b).empty() || SceneAccess::invokes(b).any();
}

bool SceneRegistry::animatesNow(Component& c) {
  return c.animates() && SceneAccess::enabledNotified(c);
}

// May be called repeatedly: the two flags keep a listed component from being inserted again.
void SceneRegistry::noteWork(Component& c) {
  if (!SceneAccess::registered(c)) return;
  auto* b = dynamic_cast<Behaviour*>(&c);
  if (b && !SceneAccess::ticking(c) && hasFrameWork(*b)) {
    SceneAccess::ticking(c) = true;
    ticking_.insert(SceneAccess::order(c), &c);
  }
  if (!SceneAccess::animListed(c) && animatesNow(c)) {
    SceneAccess::animListed(c) = true;
    animated_.insert(SceneAccess::order(c), &c);
  }
}

void SceneRegistry::prune() {
  // erase() blanks entries without resizing the vector, so this loop stays valid. Compacting has
  // to wait until both loops are done.
  for (const TickList::Entry& e : ticking_.entries())
    if (e.component && !hasFrameWork(asBehaviour(*e.component))) {
      SceneAccess::ticking(*e.component) = false;
      ticking_.erase(e.order);
    }
  for (const TickList::Entry& e : animated_.entries())
    if (e.component && !animatesNow(*e.component)) {
      SceneAccess::animListed(*e.component) = false;
      animated_.erase(e.order);
    }
  ticking_.compact();
  animated_.compact();
}

double SceneRegistry::secondsUntilWork() const {
  double soonest = std::numeric_limits<double>::infinity();
  for (const TickList::Entry& e : ticking_.entries()) {
    if (!e.component) continue;
    auto& b = asBehaviour(*e.component);
    // A behaviour that updates but is not animating stays listed without asking for a frame
    // itself.
    if (SceneAccess::enabledNotified(b) &&
        (!SceneAccess::started(b) || (SceneAccess::updates(b) && b.isAnimating())))
      return 0;
    soonest = std::min({soonest, SceneAccess::routines(b).secondsUntilDue(),
                        SceneAccess::invokes(b).secondsUntilDue()});
    if (soonest <= 0) return 0;
  }
  // Being listed is not enough to ask for a frame: a ScrollView animates() at all times but is
  // only isAnimating() while dragged or coasting.
  for (const TickList::Entry& e : animated_.entries())
    if (e.component && SceneAccess::enabledNotified(*e.component) && e.component->isAnimating())
      return 0;
  return soonest;
}

void SceneRegistry::compact() {
  ticking_.compact();
  animated_.compact();
  // dirty_ covers behaviours_ alone; the tick lists track their own holes, so they are compacted
  // before this test.
  if (!dirty_) return;
  std::erase(behaviours_, nullptr);
  dirty_ = false;
}

// nextOrder_ is not reset, so components added afterwards get higher numbers than the ones
// cleared.
void SceneRegistry::clear() {
  behaviours_.clear();
  ticking_.clear();
  animated_.clear();
  pendingDestroy_.clear();
  dirty_ = false;
}

}  // namespace engine
