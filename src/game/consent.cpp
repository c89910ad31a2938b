#include "game/consent.h"

#include "engine/engine_context.h"
#include "engine/log.h"

bool Consent::given() const { return given_ || engine::current().prefs.getInt("Policy", 0) == 1; }

Consent::Handle Consent::whenGiven(std::function<void()> action) {
  auto handle = std::make_shared<int>(0);
  if (given()) {
    action();
    return handle;
  }
  waiting_.emplace_back(handle, std::move(action));
  return handle;
}

void Consent::give() {
  if (given_) return;
  given_ = true;
  engine::log::plain("privacy notice accepted: the services start");
  // An action may ask for another wait; it runs at once now that consent is given.
  std::vector<std::pair<std::weak_ptr<void>, std::function<void()>>> waiting;
  waiting.swap(waiting_);
  for (auto& [handle, action] : waiting)
    if (!handle.expired()) action();
}
