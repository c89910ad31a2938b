#pragma once
// A list of listeners raised in the order they were added: a button's onClick, the ad layer's
// "availability changed", the promotion's "data changed". add() returns a token for remove().
// A listener bound to a component (add(target, &T::method)) follows the clone when its owner
// is cloned from a template (remap); a plain function is copied as it is. Raising runs over the
// list as it was: a listener added meanwhile waits for the next raise, and one may remove
// itself or destroy its owner. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class Component;

template <typename... Args>
class Notification {
 public:
  using Listener = std::function<void(Args...)>;
  using Token = uint64_t;

  Token add(Listener listener) {
    if (!listener) return ++lastToken_;  // nothing to call: a token that removes nothing
    entries_.push_back({++lastToken_, nullptr,
                        [fn = std::move(listener)](Component*, Args... args) { fn(args...); }});
    return lastToken_;
  }
  template <typename T>
  Token add(T* target, void (T::*method)(Args...)) {
    entries_.push_back({++lastToken_, target, [method](Component* owner, Args... args) {
                          (static_cast<T*>(owner)->*method)(args...);
                        }});
    return lastToken_;
  }
  void remove(Token token) {
    std::erase_if(entries_, [token](const Entry& entry) { return entry.token == token; });
  }
  void clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }

  void raise(Args... args) const {
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& entry : snapshot) entry.call(entry.target, args...);
  }

  // Points the listeners bound to components of a cloned subtree at their copies (map is the
  // clone's CloneMap).
  template <typename Map>
  void remap(const Map& map) {
    for (Entry& entry : entries_)
      if (entry.target) entry.target = map.map(entry.target);
  }

 private:
  struct Entry {
    Token token;
    Component* target;  // the owner of a bound listener; null for a plain function
    std::function<void(Component*, Args...)> call;
  };
  std::vector<Entry> entries_;
  Token lastToken_ = 0;
};

}  // namespace engine
