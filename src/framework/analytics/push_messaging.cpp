/*
 * Relays push tokens and messages from the token holder to registered listeners. Start waits for
 * the cloud services and then calls Init, which subscribes once to both streams. Listeners may be
 * added before that, since they live in this object's own maps.
 */
#include "framework/analytics/push_messaging.h"

#include "framework/analytics/cloud_services.h"

PushMessaging::PushMessaging(CloudServices& cloud, sdk::PushTokenHolder& holder)
    : cloud_(cloud), holder_(holder) {}

PushMessaging::~PushMessaging() {
  if (tokenSubscription_) holder_.remove(*tokenSubscription_);
  if (messageSubscription_) holder_.remove(*messageSubscription_);
}

void PushMessaging::Start() {
  cloud_.CheckAndTryInit([this, alive = std::weak_ptr<int>(alive_)] {
    if (!alive.expired()) Init();
  });
}

void PushMessaging::Init() {
  if (tokenSubscription_) return;
  tokenSubscription_ = holder_.onToken([this](const std::string& token) {
    // Stored before the listeners run, so one that reads MessagingToken sees the new token.
    MessagingToken = token;
    // Iterating over a copy lets a callback add or remove listeners without upsetting the loop.
    const auto listeners = EventOnTokenReceived;
    for (const auto& [id, callback] : listeners) callback(token);
  });
  messageSubscription_ = holder_.onMessage([this](const std::string& message) {
    const auto listeners = EventOnMessageReceived;
    for (const auto& [id, callback] : listeners) callback(message);
  });
}

uint64_t PushMessaging::AddTokenListener(TokenCallback callback) {
  EventOnTokenReceived.emplace(nextId_, std::move(callback));
  return nextId_++;
}

uint64_t PushMessaging::AddMessageListener(MessageCallback callback) {
  EventOnMessageReceived.emplace(nextId_, std::move(callback));
  return nextId_++;
}

// Both kinds of listener draw ids from one counter, so an id matches at most one entry in the two
// maps.
void PushMessaging::RemoveListener(uint64_t id) {
  EventOnTokenReceived.erase(id);
  EventOnMessageReceived.erase(id);
}
