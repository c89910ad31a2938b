#pragma once
// Delayed calls by name, owned by a Behaviour: invoke("CheckCompleteLevel", 1.0f, fn).
// Calls fire in the delayed-call phase of the first frame whose time() has reached the call
// time plus the delay. They keep running while the owner's view is hidden, like the engines
// this mirrors, and die with the owner.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InvokeList {
 public:
  InvokeList() = default;
  InvokeList(const InvokeList&) : InvokeList() {}  // copies of an owner start with none
  InvokeList& operator=(const InvokeList&) = delete;

  void add(std::string name, float delay, float repeatRate, std::function<void()> fn);
  void cancel(std::string_view name);
  void cancelAll();
  bool isPending(std::string_view name) const;
  bool any() const;
  // Real seconds until the next call is due: infinity when none is pending.
  double secondsUntilDue() const;
  void tick();

 private:
  struct Entry {
    std::string name;
    double due;
    float rate;  // < 0: once
    std::function<void()> fn;
    bool cancelled = false;
  };
  std::vector<Entry> entries_;
  int ticking_ = 0;
};

}  // namespace engine
