#pragma once
// The view tree: every thing on screen is a View with components attached. Child order is
// drawing order (later children draw on top). A view may carry a sorting order: its subtree
// then draws as its own layer, above layers with a lower order and below higher ones, like a
// nested canvas with overridden sorting (the root layer has order 0).
//
// Coordinates: local positions are layout units in the parent's space, origin at the parent's
// centre (plus the anchor offset), y up; rotation is degrees counter-clockwise; scale is per
// axis. World positions are world units (layout units / 192) with the origin at the canvas
// centre, as the arc flight and board code use them. "Canvas" positions are layout units
// with the origin at the canvas centre (that is the root view's local space).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/affine.h"
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class View {
 public:
  explicit View(std::string name = "View");
  ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // --- Tree -----------------------------------------------------------------------------
  // A detached view (a template or a subtree being built); attach it with adopt().
  static std::unique_ptr<View> make(std::string name);
  // A new child, last sibling (drawn on top of its siblings).
  View* addChild(std::string name);
  // Takes ownership of a detached view and puts it at index (-1: last).
  View* adopt(std::unique_ptr<View> child, int index = -1);
  // Moves this view under another parent (not under itself or its own subtree). With
  // keepWorldPosition the world position, rotation and scale stay as they were on screen.
  void setParent(View* newParent, bool keepWorldPosition = true);
  View* parent() const { return parent_; }
  View* root();
  const View* root() const;
  size_t childCount() const { return children_.size(); }
  View* child(size_t index) const { return children_[index].get(); }
  const std::vector<std::unique_ptr<View>>& children() const { return children_; }
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();
  bool isDescendantOf(const View* ancestor) const;  // true for the view itself
  // "Panel/Grid/Cell": a path of child names below this view (first match at each step).
  View* find(std::string_view path) const;

  // A copy of a template subtree (views and cloneable components, references remapped),
  // put under parent (or detached when parent is null and then owned by the caller through
  // the returned pointer's root: prefer passing a parent).
  static View* instantiate(const View& templ, View* parent);
  static std::unique_ptr<View> cloneDetached(const View& templ);

  // Destruction is deferred to the end of the frame (see engine/app.h); until then the view
  // stays in the tree, hidden from input and drawing. destroyImmediate tears it down now and
  // must not be called from inside one of its own components' handlers.
  void destroy();
  bool isPendingDestroy() const { return pendingDestroy_; }
  static void destroyImmediate(View* view);
  // Runs every pending destruction now (the app does it once per frame).
  static void flushDestroyed();

  // --- Naming, activity, drawing order --------------------------------------------------
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool active);
  // Part of the scene the app runs (its root is the app's root).
  bool isLive() const;
  void setSortingOrder(int order);
  void clearSortingOrder();
  std::optional<int> sortingOrder() const { return sortingOrder_; }
  // Group opacity multiplied into everything drawn in this subtree (0..1).
  float opacity() const { return opacity_; }
  void setOpacity(float opacity) { change(opacity_, opacity); }
  // A view that catches the pointer over its rectangle even without a button, so nothing
  // below it in drawing order receives the press (the dimming layer behind popups).
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void setBlocksRaycasts(bool block) { blocksRaycasts_ = block; }
  // Switches pointer input off for this whole subtree (a canvas group that is not
  // interactable); blockers inside still block.
  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable) { interactable_ = interactable; }

  // --- Transform ------------------------------------------------------------------------
  Vec3 localPosition() const { return position_; }
  void setLocalPosition(Vec3 p) { change(position_, p); }
  void setLocalPosition(float x, float y) { change(position_, {x, y, position_.z}); }
  Vec2 scale() const { return scale_; }
  void setScale(Vec2 s) { change(scale_, s); }
  void setScale(float s) { change(scale_, {s, s}); }
  float rotation() const { return rotation_; }
  void setRotation(float degrees) { change(rotation_, degrees); }
  Vec2 size() const { return size_; }
  void setSize(Vec2 s) { change(size_, s); }
  void setSize(float w, float h) { change(size_, {w, h}); }
  // Where the local origin sits in the parent's rectangle, from (-0.5,-0.5) bottom-left to
  // (0.5,0.5) top-right; (0,0), the parent's centre, by default.
  Vec2 anchor() const { return anchor_; }
  void setAnchor(Vec2 a) { change(anchor_, a); }

  // Local layout space -> canvas (layout units, canvas centre origin).
  Affine localToCanvas() const;
  Vec2 canvasPosition() const { return localToCanvas().apply({0, 0}); }
  Vec2 canvasToLocal(Vec2 canvasPoint) const {
    return localToCanvas().inverse().apply(canvasPoint);
  }
  // World units; z is the accumulated local z divided by 192.
  Vec3 worldPosition() const;
  void setWorldPosition(Vec3 world);
  float worldRotation() const;
  // True when the canvas point falls inside this view's (rotated, scaled) rectangle.
  bool containsCanvasPoint(Vec2 canvasPoint) const;

  // --- Components -----------------------------------------------------------------------
  template <typename T, typename... Args>
  T* addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    attachComponent(std::move(owned));
    return raw;
  }
  template <typename T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // This view first, then the subtree depth first; inactive views only when asked.
  template <typename T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (const auto& ch : children_)
      if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collect<T>(out, includeInactive);
    return out;
  }
  template <typename T>
  T* getComponentInParent() const {
    for (const View* v = this; v; v = v->parent_)
      if (auto* t = v->getComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  Component* attachComponent(std::unique_ptr<Component> component);

  // Counts every change to a view's tree, activity, drawing order or transform, and to what
  // widgets show (their setters call noteChange), so the app can tell a frame that moved
  // something from a still one.
  static uint64_t changeCount() { return changes_; }
  static void noteChange() { ++changes_; }

  // Marks a root as the live scene (the app does this for its root) and runs the lifecycle.
  void setLiveRoot(bool live);
  // Re-evaluates awake/onEnable/onDisable for the subtree (after tree or flag changes).
  void refreshLifecycle();

 private:
  template <typename T>
  void collect(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& ch : children_) ch->collect<T>(out, includeInactive);
  }
  template <typename T>
  void change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    ++changes_;
  }
  std::unique_ptr<View> detachFromParent();
  Affine localToParent() const;
  void refreshSubtree(bool parentActive, bool live);
  void teardown();  // onDisable/onDestroy for the subtree, deepest last

  std::string name_;
  View* parent_ = nullptr;
  std::vector<std::unique_ptr<View>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 position_;
  Vec2 scale_{1, 1};
  float rotation_ = 0;
  Vec2 size_{100, 100};
  Vec2 anchor_;
  std::optional<int> sortingOrder_;
  float opacity_ = 1;
  bool active_ = true;
  bool blocksRaycasts_ = false;
  bool interactable_ = true;
  bool liveRoot_ = false;
  bool pendingDestroy_ = false;
  bool tornDown_ = false;
  static inline uint64_t changes_ = 0;
};

}  // namespace engine
