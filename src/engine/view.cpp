// View tree: ownership and order, lifecycle propagation, transforms, cloning, destruction.
#include "engine/view.h"

#include <algorithm>
#include <cmath>

#include "engine/behaviour.h"
#include "engine/engine_context.h"
#include "engine/log.h"
#include "engine/scene_access.h"
#include "engine/scene_registry.h"
#include "engine/tween.h"

namespace engine {

namespace {
// Views being torn down notify the running app's input router through this hook.
void (*g_viewGoneHook)(View*) = nullptr;
}  // namespace

// There is one hook at a time: a new one replaces the last, and null switches the notice off.
void setViewGoneHook(void (*hook)(View*)) { g_viewGoneHook = hook; }

View::View(std::string name) : name_(std::move(name)) {}

// A view deleted without destroyImmediate() still gets its handlers run here. A queued view must
// leave the pending list, or flushDestroyed() would follow a dangling pointer.
View::~View() {
  if (!tornDown_) teardown();
  if (pendingDestroy_) std::erase(engine::current().scenes.pendingDestroy(), this);
  children_.clear();
  components_.clear();
  tween::forgetOwner(this);
  if (g_viewGoneHook) g_viewGoneHook(this);
}

std::unique_ptr<View> View::make(std::string name) {
  return std::make_unique<View>(std::move(name));
}

View* View::addChild(std::string name) { return adopt(make(std::move(name))); }

// The child must be detached, as its old parent is not told. An index equal to the child count
// inserts at the end, and a larger or negative one appends. The lifecycle is refreshed last, so
// awake() and onEnable() already see the new parent.
View* View::adopt(std::unique_ptr<View> child, int index) {
  if (!child) return nullptr;
  View* raw = child.get();
  raw->parent_ = this;
  ++changes_;
  if (index < 0 || index > static_cast<int>(children_.size())) {
    children_.push_back(std::move(child));
  } else {
    children_.insert(children_.begin() + index, std::move(child));
  }
  raw->refreshLifecycle();
  return raw;
}

// Hands ownership to the caller: dropping the result deletes the view. The search relies on a view
// with a parent being in that parent's child list. No lifecycle handler runs here; callers see to
// that.
std::unique_ptr<View> View::detachFromParent() {
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const std::unique_ptr<View>& p) { return p.get() == this; });
  std::unique_ptr<View> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  ++changes_;
  return self;
}

void View::setParent(View* newParent, bool keepWorldPosition) {
  if (!newParent) newParent = root();
  // Already being under newParent is a silent no-op. A root cannot move, since no parent holds the
  // pointer that would be handed over.
  if (newParent == parent_ || !parent_) {
    if (!parent_ && newParent != this)
      log::warning("setParent on a view without a parent: " + name_);
    return;
  }
  if (newParent->isDescendantOf(this)) {
    log::warning("setParent would put " + name_ + " under its own subtree; ignored");
    return;
  }
  // Measured before detaching, while the old ancestors still count towards the transform.
  Affine before = localToCanvas();
  float worldZ = worldPosition().z;
  auto self = detachFromParent();
  parent_ = newParent;
  newParent->children_.push_back(std::move(self));
  if (keepWorldPosition) {
    // Solves newParent * local = before for the local transform, then splits it into rotation,
    // scale and position. The anchor offset is taken off because localToParent() adds it back.
    Affine local = newParent->localToCanvas().inverse() * before;
    Vec2 s = local.scaleMagnitude();
    rotation_ = local.rotationDegrees();
    scale_ = s;
    Vec2 anchorOffset{newParent->size_.x * anchor_.x, newParent->size_.y * anchor_.y};
    position_.x = local.tx - anchorOffset.x;
    position_.y = local.ty - anchorOffset.y;
    // The affine carries no depth, so z is restored separately; x and y are passed back as they
    // now are.
    setWorldPosition({worldPosition().x, worldPosition().y, worldZ});
  }
  refreshLifecycle();
}

View* View::root() {
  View* v = this;
  while (v->parent_) v = v->parent_;
  return v;
}

const View* View::root() const {
  const View* v = this;
  while (v->parent_) v = v->parent_;
  return v;
}

int View::siblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return static_cast<int>(i);
  return 0;
}

// The index is clamped and means the place after the move: in A, B, C, moving A to 2 erases it
// first, then inserts at the end of B, C, giving B, C, A.
void View::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  int from = siblingIndex();
  index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
  if (from == index) return;
  ++changes_;
  auto self = std::move(s[from]);
  s.erase(s.begin() + from);
  s.insert(s.begin() + index, std::move(self));
}

void View::setAsLastSibling() {
  if (parent_) setSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

bool View::isDescendantOf(const View* ancestor) const {
  for (const View* v = this; v; v = v->parent_)
    if (v == ancestor) return true;
  return false;
}

// An empty path gives this view, and empty parts are skipped, so "Panel//Cell" equals
// "Panel/Cell". Inactive views and those waiting for destruction are found too.
View* View::find(std::string_view path) const {
  const View* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const View* next = nullptr;
    for (const auto& c : at->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<View*>(at);
}

// --- Activity and lifecycle -------------------------------------------------------------

bool View::activeInHierarchy() const {
  for (const View* v = this; v; v = v->parent_)
    if (!v->active_) return false;
  return true;
}

// Only the flag on the topmost view counts, so a detached subtree is not live until it is adopted
// into the live tree.
bool View::isLive() const { return root()->liveRoot_; }

// onEnable() and onDisable() handlers in the subtree run inside this call, before it returns.
void View::setActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  ++changes_;
  refreshLifecycle();
}

void View::setLiveRoot(bool live) {
  liveRoot_ = live;
  refreshLifecycle();
}

void View::setSortingOrder(int order) {
  // An unset order differs from 0, so giving order 0 to a view that had none counts as a change.
  if (sortingOrder_ != order) ++changes_;
  sortingOrder_ = order;
}
void View::clearSortingOrder() {
  if (sortingOrder_) ++changes_;
  sortingOrder_.reset();
}

namespace {

// Brings one component in line with its view's state. The stored flags make repeated calls
// harmless: awake() runs once, and onEnable() and onDisable() alternate.
void refreshComponent(Component& c, bool live, bool activeH) {
  if (live && activeH && !SceneAccess::awoken(c)) {
    // Flags are set before the handler runs, so a refresh triggered from inside awake() does not
    // call it again.
    SceneAccess::awoken(c) = true;
    SceneAccess::registered(c) = true;
    engine::current().scenes.add(&c);
    c.awake();
    // awake may have changed the tree; look again.
    live = c.view()->isLive();
    activeH = c.view()->activeInHierarchy();
  }
  // A component on an active view can still be disabled itself: it is then awake, but gets no
  // onEnable() until a later refresh finds it enabled.
  bool should =
      live && activeH && c.enabled() && SceneAccess::awoken(c) && !SceneAccess::destroyed(c);
  if (should && !SceneAccess::enabledNotified(c)) {
    SceneAccess::enabledNotified(c) = true;
    engine::current().scenes.noteWork(c);
    c.onEnable();
  } else if (!should && SceneAccess::enabledNotified(c)) {
    SceneAccess::enabledNotified(c) = false;
    c.onDisable();
  }
  // Routines belong to a view that is shown; they end when it leaves the active hierarchy.
  if (!activeH || !live) {
    if (auto* b = dynamic_cast<Behaviour*>(&c)) b->stopAllRoutines();
  }
}

}  // namespace

void View::refreshLifecycle() {
  // Handlers may change the tree under us: index loops, fresh state per component.
  for (size_t i = 0; i < components_.size(); ++i)
    refreshComponent(*components_[i], isLive(), activeInHierarchy());
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshLifecycle();
}

// Each component gets onDisable() if it was enabled, then onDestroy() if it ever woke, and leaves
// the scene registry last. Nothing is freed here, so handlers can still reach the tree.
void View::teardown() {
  // Set first, so that the destructor and the parent's loop below do not tear the same view down
  // twice.
  tornDown_ = true;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (SceneAccess::enabledNotified(c)) {
      SceneAccess::enabledNotified(c) = false;
      c.onDisable();
    }
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
      b->stopAllRoutines();
      b->cancelInvoke();
    }
    if (SceneAccess::awoken(c) && !SceneAccess::destroyed(c)) {
      SceneAccess::destroyed(c) = true;
      c.onDestroy();
    }
    if (SceneAccess::registered(c)) {
      SceneAccess::registered(c) = false;
      engine::current().scenes.remove(&c);
    }
  }
  for (size_t i = 0; i < children_.size(); ++i)
    if (!children_[i]->tornDown_) children_[i]->teardown();
}

Component* View::attachComponent(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  Component* raw = component.get();
  SceneAccess::setView(*raw, this);
  components_.push_back(std::move(component));
  // On a live, active view awake() and onEnable() run right here, which is why the view link and
  // ownership are set first.
  refreshComponent(*raw, isLive(), activeInHierarchy());
  return raw;
}

// --- Destruction --------------------------------------------------------------------------

void View::destroy() {
  if (pendingDestroy_) return;
  if (!parent_) {
    log::warning("destroy() on a root view is ignored: " + name_);
    return;
  }
  // The queue holds a plain pointer while the parent keeps ownership; the flag stops a second call
  // from queuing the view twice.
  pendingDestroy_ = true;
  ++changes_;
  engine::current().scenes.pendingDestroy().push_back(this);
}

void View::destroyImmediate(View* view) {
  if (!view || !view->parent_) return;
  // Teardown comes before detaching, so handlers still see the parent and the live root. Deleting
  // the view afterwards runs no handler a second time, because tornDown_ is set.
  view->teardown();
  auto owned = view->detachFromParent();
  owned.reset();
}

void View::flushDestroyed() {
  auto& pending = engine::current().scenes.pendingDestroy();
  // onDestroy handlers may destroy more views; keep going until none are left.
  for (int round = 0; !pending.empty() && round < 64; ++round) {
    std::vector<View*> batch;
    // Swapping empties the shared list, so destroy() calls made by handlers collect there for the
    // next round without disturbing these loops. Whatever is left after 64 rounds stays queued for
    // the next flush.
    batch.swap(pending);
    // A view under another pending view goes with its ancestor.
    std::vector<View*> tops;
    for (View* v : batch) {
      bool underPending = false;
      for (View* p = v->parent_; p; p = p->parent_)
        if (p->pendingDestroy_) underPending = true;
      if (!underPending)
        tops.push_back(v);
      else
        v->pendingDestroy_ = false;  // its ancestor deletes it; do not look it up again
    }
    for (View* v : tops) destroyImmediate(v);
  }
}

// --- Transform ----------------------------------------------------------------------------

Affine View::localToParent() const {
  Vec2 anchorOffset;
  if (parent_) anchorOffset = {parent_->size_.x * anchor_.x, parent_->size_.y * anchor_.y};
  return Affine::trs({position_.x + anchorOffset.x, position_.y + anchorOffset.y}, rotation_,
                     scale_);
}

Affine View::localToCanvas() const {
  Affine m = localToParent();
  // Each ancestor multiplies from the left, so the innermost transform applies first.
  for (const View* p = parent_; p; p = p->parent_) m = p->localToParent() * m;
  return m;
}

// Canvas (384, -96) becomes world (2, -0.5) at 192 units each. Depth is a plain sum of local z
// values, untouched by scale or rotation.
Vec3 View::worldPosition() const {
  Vec2 c = canvasPosition();
  float z = 0;
  for (const View* v = this; v; v = v->parent_) z += v->position_.z;
  return {c.x / kLayoutUnitsPerWorldUnit, c.y / kLayoutUnitsPerWorldUnit,
          z / kLayoutUnitsPerWorldUnit};
}

// Undoes worldPosition(): the target goes through the parent's inverse, then the anchor offset and
// the ancestors' z come off. World z 1 under ancestors whose z adds up to 92 gives local z 192 -
// 92 = 100.
void View::setWorldPosition(Vec3 world) {
  Vec2 target{world.x * kLayoutUnitsPerWorldUnit, world.y * kLayoutUnitsPerWorldUnit};
  Vec2 inParent = parent_ ? parent_->localToCanvas().inverse().apply(target) : target;
  Vec2 anchorOffset;
  float parentZ = 0;
  if (parent_) {
    anchorOffset = {parent_->size_.x * anchor_.x, parent_->size_.y * anchor_.y};
    for (const View* p = parent_; p; p = p->parent_) parentZ += p->position_.z;
  }
  change(position_, {inParent.x - anchorOffset.x, inParent.y - anchorOffset.y,
                     world.z * kLayoutUnitsPerWorldUnit - parentZ});
}

// A plain sum that is not wrapped: 200 under 200 gives 400.
float View::worldRotation() const {
  float r = 0;
  for (const View* v = this; v; v = v->parent_) r += v->rotation_;
  return r;
}

bool View::containsCanvasPoint(Vec2 canvasPoint) const {
  // A view collapsed to nothing (scale 0 on an axis, here or above) covers no point: its
  // inverse would map every point onto its centre and catch presses anywhere on screen.
  const Affine m = localToCanvas();
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
  Vec2 p = m.inverse().apply(canvasPoint);
  // The local origin is the rectangle's centre, so half sizes bound it, edges included: a width of
  // 100 accepts x from -50 to 50.
  return std::fabs(p.x) <= size_.x * 0.5f && std::fabs(p.y) <= size_.y * 0.5f;
}

// --- Cloning ------------------------------------------------------------------------------

namespace {

// Copies depth first, recording each source and copy pair in map and each new component in made.
// The copies have no live root above them, so attaching components wakes none of them yet.
std::unique_ptr<View> cloneTree(const View& src, CloneMap& map, std::vector<Component*>& made) {
  auto copy = View::make(src.name());
  copy->setActive(src.activeSelf());
  copy->setLocalPosition(src.localPosition());
  copy->setScale(src.scale());
  copy->setRotation(src.rotation());
  copy->setSize(src.size());
  copy->setAnchor(src.anchor());
  if (src.sortingOrder()) copy->setSortingOrder(*src.sortingOrder());
  copy->setOpacity(src.opacity());
  copy->setBlocksRaycasts(src.blocksRaycasts());
  copy->setInteractable(src.interactable());
  map.add(&src, copy.get());
  for (const auto& c : src.components()) {
    auto cc = c->clone();
    // A component whose clone() gives null is left out of the copy and gets no map entry.
    if (!cc) continue;
    Component* raw = copy->attachComponent(std::move(cc));
    map.add(c.get(), raw);
    made.push_back(raw);
  }
  for (const auto& ch : src.children()) copy->adopt(cloneTree(*ch, map, made));
  return copy;
}

}  // namespace

std::unique_ptr<View> View::cloneDetached(const View& templ) {
  CloneMap map;
  std::vector<Component*> made;
  auto copy = cloneTree(templ, map, made);
  // Remapping waits until the whole tree exists, since a component may refer to a view or
  // component copied after it. It also comes before adoption, so awake() sees the remapped
  // references.
  for (Component* c : made) c->remapReferences(map);
  return copy;
}

View* View::instantiate(const View& templ, View* parent) {
  if (!parent) {
    log::warning("instantiate without a parent is not supported: " + templ.name());
    return nullptr;
  }
  return parent->adopt(cloneDetached(templ));
}

}  // namespace engine
