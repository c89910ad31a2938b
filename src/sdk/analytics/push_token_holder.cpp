/*
 * Hands tokens and messages to registered listeners in the order they registered, since ids only
 * grow and the maps are sorted by id.
 */
#include "sdk/analytics/push_token_holder.h"

#include <vector>

namespace sdk {

uint64_t PushTokenHolder::onToken(TokenListener listener) {
  tokenListeners_.emplace(nextId_, std::move(listener));
  return nextId_++;
}

uint64_t PushTokenHolder::onMessage(MessageListener listener) {
  messageListeners_.emplace(nextId_, std::move(listener));
  return nextId_++;
}

// Both maps draw ids from one counter, so an id matches at most one listener; an unknown id does
// nothing.
void PushTokenHolder::remove(uint64_t id) {
  tokenListeners_.erase(id);
  messageListeners_.erase(id);
}

void PushTokenHolder::deliverToken(const std::string& token) {
  token_ = token;
  // A copy: a listener may remove itself while being told.
  const auto listeners = tokenListeners_;
  for (const auto& [id, listener] : listeners) listener(token);
}

void PushTokenHolder::deliverMessage(const std::string& message) {
  const auto listeners = messageListeners_;
  for (const auto& [id, listener] : listeners) listener(message);
}

}  // namespace sdk
