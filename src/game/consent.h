#pragma once
// The player's answer to the privacy notice ("Policy" = 1 once accepted). Until it is given the
// game asks no outside service anything: whatever would (the remote configuration, the
// promotion list, the time source, the ads, the analytics uploads) waits here and starts the
// moment the notice is accepted. Main thread only.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/component.h"

class Consent {
 public:
  // A waiting action runs only while its handle is alive: a component keeps the handle, so an
  // action never reaches a component that has gone.
  using Handle = std::shared_ptr<void>;

  bool given() const;
  // Runs `action` at once when consent is given, otherwise when it is.
  [[nodiscard]] Handle whenGiven(std::function<void()> action);
  // The notice was accepted (stored by the caller): every waiting action runs, in order.
  void give();

 private:
  bool given_ = false;
  std::vector<std::pair<std::weak_ptr<void>, std::function<void()>>> waiting_;
};

// Keeps a waiting action's handle on a view, so the action goes with the view.
class ConsentWait : public engine::Component {
 public:
  Consent::Handle handle;
  std::unique_ptr<Component> clone() const override { return cloneOf(*this); }
};
