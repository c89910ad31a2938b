#pragma once
// A multicast notification: listeners added with a token and removed with it, all called in
// the order they were added. Main thread only.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace framework {

class Notification {
 public:
  using Listener = std::function<void()>;

  uint64_t add(Listener listener) {
    listeners_.emplace_back(++lastToken_, std::move(listener));
    return lastToken_;
  }
  void remove(uint64_t token) {
    std::erase_if(listeners_, [token](const auto& entry) { return entry.first == token; });
  }
  // A listener may add or remove listeners; the call runs over the list as it was.
  void raise() const {
    const auto snapshot = listeners_;
    for (const auto& entry : snapshot) entry.second();
  }
  size_t size() const { return listeners_.size(); }

 private:
  std::vector<std::pair<uint64_t, Listener>> listeners_;
  uint64_t lastToken_ = 0;
};

}  // namespace framework
