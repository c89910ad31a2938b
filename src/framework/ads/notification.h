#pragma once
// A multicast callback: listeners added and removed by token, raised in the order added.
#include <functional>
#include <utility>
#include <vector>

template <typename... Args>
class Notification {
 public:
  using Listener = std::function<void(Args...)>;
  int Add(Listener listener) {
    listeners_.emplace_back(++lastToken_, std::move(listener));
    return lastToken_;
  }
  void Remove(int token) {
    std::erase_if(listeners_, [token](const auto& entry) { return entry.first == token; });
  }
  void Clear() { listeners_.clear(); }
  size_t size() const { return listeners_.size(); }
  // A listener that removes itself (or another) while being raised is safe.
  void Raise(Args... args) const {
    auto snapshot = listeners_;
    for (auto& [token, listener] : snapshot)
      if (listener) listener(args...);
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int lastToken_ = 0;
};
