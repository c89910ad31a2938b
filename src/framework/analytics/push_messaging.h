#pragma once
// Push messaging: once the cloud services are up it listens to the token holder, keeps the last
// token and passes tokens and messages on to its own listeners. The attribution sink uses the
// token to measure uninstalls; nothing in the game reads messages.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "sdk/analytics/push_token_holder.h"

class CloudServices;

class PushMessaging {
 public:
  using TokenCallback = std::function<void(const std::string& token)>;
  using MessageCallback = std::function<void(const std::string& message)>;

  PushMessaging(CloudServices& cloud, sdk::PushTokenHolder& holder);
  ~PushMessaging();
  PushMessaging(const PushMessaging&) = delete;
  PushMessaging& operator=(const PushMessaging&) = delete;

  // When the component starts: waits for the cloud services, then Init.
  void Start();
  void Init();

  // The returned id removes the listener again.
  uint64_t AddTokenListener(TokenCallback callback);
  uint64_t AddMessageListener(MessageCallback callback);
  void RemoveListener(uint64_t id);

  std::optional<std::string> MessagingToken;

 private:
  CloudServices& cloud_;
  sdk::PushTokenHolder& holder_;
  std::optional<uint64_t> tokenSubscription_, messageSubscription_;
  uint64_t nextId_ = 1;
  std::map<uint64_t, TokenCallback> EventOnTokenReceived;
  std::map<uint64_t, MessageCallback> EventOnMessageReceived;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
