#pragma once
// Internal: the live scene's tick lists, filled as components are awoken and emptied as they
// are destroyed, so each frame walks lists instead of the whole tree.
#include <vector>

namespace engine {

class Behaviour;
class Component;
class View;

struct SceneAccess;

class SceneRegistry {
 public:
  static SceneRegistry& instance();

  void add(Component* c);
  void remove(Component* c);
  void clear();

  // Slots may turn null while iterating (removed components); compact() drops them.
  std::vector<Behaviour*>& behaviours() { return behaviours_; }
  std::vector<Component*>& animated() { return animated_; }
  void compact();

  std::vector<View*>& pendingDestroy() { return pendingDestroy_; }

 private:
  std::vector<Behaviour*> behaviours_;
  std::vector<Component*> animated_;
  std::vector<View*> pendingDestroy_;
  bool dirty_ = false;
};

}  // namespace engine

namespace engine {
// The running app's input router forgets views through this as they die.
void setViewGoneHook(void (*hook)(View*));
}  // namespace engine
