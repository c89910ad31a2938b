#pragma once
// Push messaging on a desktop: there is no push transport, so no token or message ever arrives
// by itself. The holder keeps the last token and tells its listeners about tokens and messages
// handed to it (tests, or a transport added later). Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace sdk {

class PushTokenHolder {
 public:
  using TokenListener = std::function<void(const std::string& token)>;
  using MessageListener = std::function<void(const std::string& message)>;

  // The returned id removes the listener again.
  uint64_t onToken(TokenListener listener);
  uint64_t onMessage(MessageListener listener);
  void remove(uint64_t id);

  void deliverToken(const std::string& token);
  void deliverMessage(const std::string& message);
  const std::optional<std::string>& token() const { return token_; }

 private:
  uint64_t nextId_ = 1;
  std::map<uint64_t, TokenListener> tokenListeners_;
  std::map<uint64_t, MessageListener> messageListeners_;
  std::optional<std::string> token_;
};

}  // namespace sdk
